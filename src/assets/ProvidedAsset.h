#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/tasks/Task.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace Services::Assets {

// What a provider hands back before it is turned into the requested type:
// an engine object, a loaded asset with its type, or nothing.
struct ProvidedAsset {
    platform::Handle<platform::Object> object;
    std::shared_ptr<void> loaded;
    std::type_index loadedType = typeid(void);

    static ProvidedAsset FromObject(platform::Object* object) { return {platform::Handle<platform::Object>(object), {}}; }
    static ProvidedAsset FromLoaded(std::shared_ptr<void> asset, std::type_index type) {
        return {{}, std::move(asset), type};
    }
};

// A provider's answer to a request: complete at once (a pool hit, a clone, a
// cached load, nothing) or a flow that completes later. The complete form
// costs no flow and no allocation; co_await works on both.
class [[nodiscard("drop it with .Forget() to let the request run on by itself")]] ProvidedAssetTask {
public:
    // Complete at once with `value`.
    ProvidedAssetTask(ProvidedAsset value) : _value(std::move(value)) {}  // NOLINT
    // Complete when `flow` is.
    ProvidedAssetTask(platform::TaskOf<ProvidedAsset> flow) : _flow(std::move(flow)), _pending(true) {}  // NOLINT

    // A request that failed before it started: awaiting it rethrows `error`.
    static ProvidedAssetTask Failed(std::exception_ptr error) { return Rethrow(std::move(error)); }

    bool IsDone() const { return !_pending || _flow.IsDone(); }
    // The value of an answer that was complete at once; null for one that
    // waits (or waited) in a flow, which only co_await can read.
    const ProvidedAsset* ReadyValue() const { return _pending ? nullptr : &_value; }
    // Lets a pending request run on by itself.
    void Forget() { _flow.Forget(); }

    auto operator co_await() & noexcept { return Awaiter{this, _flow.operator co_await()}; }
    auto operator co_await() && noexcept { return Awaiter{this, _flow.operator co_await()}; }

private:
    using FlowAwaiter = decltype(std::declval<platform::TaskOf<ProvidedAsset>&>().operator co_await());

    struct Awaiter {
        ProvidedAssetTask* task;
        FlowAwaiter flow;

        bool await_ready() const noexcept { return !task->_pending || flow.await_ready(); }
        template <class Outer>
        void await_suspend(std::coroutine_handle<Outer> outer) noexcept {
            flow.await_suspend(outer);
        }
        ProvidedAsset await_resume() { return task->_pending ? flow.await_resume() : std::move(task->_value); }
    };

    static platform::TaskOf<ProvidedAsset> Rethrow(std::exception_ptr error) {
        std::rethrow_exception(std::move(error));
        co_return ProvidedAsset{};
    }

    ProvidedAsset _value;
    platform::TaskOf<ProvidedAsset> _flow;
    bool _pending = false;
};

}  // namespace Services::Assets
