#pragma once

#include "assets/AssetType.h"
#include "assets/ProvidedAsset.h"

#include "platform/tasks/Task.h"

#include <coroutine>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Services::Assets {

// "An awaitable T": the answer to GetAsset<T>, awaited with co_await inside a
// flow. A pool hit, a clone or a cached load is complete at once (co_await
// does not suspend, and nothing is allocated); a new instance or a load
// completes on a later frame. The result is an AssetResult<T>: `T*` for
// engine objects, `std::shared_ptr<T>` for loaded assets; null when the
// request yielded nothing or something that is not a T. A failure of the
// asset delivery is rethrown into the awaiting flow. Converts to
// `platform::TaskOf<AssetResult<T>>` where a plain flow is wanted.
template <class T>
class [[nodiscard("drop it with .Forget() to let the request run on by itself")]] AssetTask {
public:
    using Result = AssetResult<T>;

    explicit AssetTask(ProvidedAssetTask provided) : _provided(std::move(provided)) {}

    bool IsDone() const { return _provided.IsDone(); }
    // Whether the request was answered at once (a pool hit, a clone, a cached
    // load, or none): then Ready() reads the result without awaiting.
    bool IsReady() const { return _provided.ReadyValue() != nullptr; }
    // The result of an answer that IsReady; throws std::logic_error for one
    // that waits, which must be awaited.
    Result Ready() const {
        const ProvidedAsset* value = _provided.ReadyValue();
        if (value == nullptr) {
            throw std::logic_error("this asset request waits for the asset delivery; co_await it instead");
        }
        return Convert(*value);
    }
    // Lets a pending request run on by itself; its result is dropped.
    void Forget() { _provided.Forget(); }

    auto operator co_await() & noexcept { return Awaiter{_provided.operator co_await()}; }
    auto operator co_await() && noexcept { return Awaiter{_provided.operator co_await()}; }

    operator platform::TaskOf<Result>() && { return AsFlow(std::move(*this)); }  // NOLINT

    // The provided value as T.
    static Result Convert(ProvidedAsset provided) {
        if constexpr (std::is_base_of_v<platform::Object, T>) {
            return dynamic_cast<T*>(provided.object.get());
        } else {
            if (provided.loaded == nullptr || provided.loadedType != typeid(T)) {
                return nullptr;
            }
            return std::static_pointer_cast<T>(std::move(provided.loaded));
        }
    }

private:
    using ProvidedAwaiter = decltype(std::declval<ProvidedAssetTask&>().operator co_await());

    struct Awaiter {
        ProvidedAwaiter provided;

        bool await_ready() const noexcept { return provided.await_ready(); }
        template <class Outer>
        void await_suspend(std::coroutine_handle<Outer> outer) noexcept {
            provided.await_suspend(outer);
        }
        Result await_resume() { return Convert(provided.await_resume()); }
    };

    static platform::TaskOf<Result> AsFlow(AssetTask task) { co_return co_await task; }

    ProvidedAssetTask _provided;
};

}  // namespace Services::Assets
