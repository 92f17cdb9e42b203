#pragma once

#include "platform/core/Object.h"
#include "platform/tasks/FrameAllocator.h"
#include "platform/tasks/TaskScheduler.h"

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {

template <typename T>
class TaskOf;

// A flow: a coroutine that starts at once and runs synchronously to its first
// wait (one that never waits completes inside the caller's call). `Task` is a
// flow without a result, `TaskOf<T>` one with a result. Either may be awaited
// by another flow, or simply dropped to let it run on by itself.
//
// Ownership: a flow written as a member function of an engine Object (a
// component or a service deriving from Object) belongs to that object; so
// does a free function whose first parameter is one. When the owner is gone
// the flow is destroyed at its wait and never resumes. An exception that
// escapes a flow nobody awaits ends it and is logged with the owner's name;
// an awaited flow passes its exception to the flow awaiting it.
using Task = TaskOf<void>;

// Thrown into a flow that awaits a flow which was destroyed because its owner went.
class TaskCancelled : public std::runtime_error {
public:
    TaskCancelled() : std::runtime_error("the awaited flow was cancelled: its owner is gone") {}
};

namespace detail {

void LogEscapedException(const struct PromiseBase& promise, std::exception_ptr error);
// Destroys the whole chain of flows awaiting `leaf` (and `leaf` with it),
// from its outermost frame; whoever holds a frame of it sees it as cancelled.
void DestroyChain(struct PromiseBase& leaf);
// Whether every owner from `leaf` up its chain of awaiting flows is alive.
bool ChainAlive(const struct PromiseBase& leaf);

// What the scheduler knows of every flow frame: its owner, the flow awaiting
// it, and where it waits.
struct PromiseBase {
    PromiseBase() = default;
    template <typename Self, typename... Args>
        requires std::is_base_of_v<Object, std::remove_cvref_t<Self>>
    explicit PromiseBase(Self& self, Args&&...)
        : owner(self.Id()) {}
    ~PromiseBase() {
        if (scheduler != nullptr) {
            scheduler->Forget(*this);
        }
        if (freed != nullptr) {
            *freed = true;
        }
    }
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    // Frames come from the kept flow frames (see FrameAllocator.h).
    static void* operator new(std::size_t size) { return AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FreeFrame(frame, size); }

    bool OwnerAlive() const { return owner.IsNull() || Object::Find(owner) != nullptr; }
    std::string OwnerName() const;

    ObjectId owner;
    PromiseBase* parent = nullptr;             // the flow awaiting this one
    std::coroutine_handle<> self;              // this frame
    std::coroutine_handle<> continuation;      // the awaiting flow's frame
    std::coroutine_handle<>* holder = nullptr; // the task object owning this frame
    std::exception_ptr exception;
    bool exceptionLogged = false;  // the escaped exception was reported as the flow ended
    // The flow that awaited this one is gone (its wait ended or its frame was
    // destroyed): `parent` is cleared and nothing resumes into `continuation`.
    bool awaiterGone = false;
    bool* freed = nullptr;  // set while a chain is destroyed, to learn which frames went
    // Set while the frame sits in one of the scheduler's queues.
    TaskScheduler* scheduler = nullptr;
    std::uint8_t queue = 0;
    std::uint32_t index = 0;
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> frame) noexcept {
        PromiseBase& promise = frame.promise();
        if (promise.continuation && !promise.awaiterGone) {
            // The awaiting flow resumes only while every owner up its chain is
            // alive: this flow's last step may have destroyed one of them. The
            // chain then goes, and this finished frame with it.
            if (!ChainAlive(*promise.parent)) {
                DestroyChain(*promise.parent);
                return std::noop_coroutine();
            }
            return promise.continuation;
        }
        if (promise.exception) {
            // Nobody awaits this flow: its end is where the fault shows, even
            // when a holder keeps the finished flow for later.
            LogEscapedException(promise, promise.exception);
            promise.exceptionLogged = true;
        }
        if (promise.holder == nullptr) {
            // Nobody holds or awaits this flow: it frees itself.
            frame.destroy();
        }
        return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

template <typename T>
struct Promise : PromiseBase {
    using PromiseBase::PromiseBase;
    TaskOf<T> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { exception = std::current_exception(); }
    template <typename U>
    void return_value(U&& value) {
        result.emplace(std::forward<U>(value));
    }
    std::optional<T> result;
};

template <>
struct Promise<void> : PromiseBase {
    using PromiseBase::PromiseBase;
    TaskOf<void> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { exception = std::current_exception(); }
    void return_void() {}
};

}  // namespace detail

template <typename T>
class [[nodiscard("drop it with .Forget() to let the flow run on by itself")]] TaskOf {
public:
    using promise_type = detail::Promise<T>;

    TaskOf() = default;
    explicit TaskOf(std::coroutine_handle<promise_type> frame) : _frame(frame) {
        _frame.promise().self = _frame;
        Hold();
    }
    // A moved-from flow is empty: done, not cancelled, holding nothing.
    TaskOf(TaskOf&& other) noexcept : _frame(other.Take()) { Hold(); }
    TaskOf& operator=(TaskOf&& other) noexcept {
        if (this != &other) {
            Release();
            _frame = other.Take();
            Hold();
        }
        return *this;
    }
    ~TaskOf() { Release(); }

    // True once the flow has ended, or was cancelled; true for an empty flow.
    bool IsDone() const { return !_frame || !_slot || _frame.done(); }
    // True when the flow was destroyed because its owner (or its awaited
    // flow's owner) went.
    bool IsCancelled() const { return _frame && !_slot; }
    // Lets the flow run on by itself; it frees itself when it ends.
    void Forget() { Release(); }

    auto operator co_await() && noexcept { return Awaiter{this}; }
    auto operator co_await() & noexcept { return Awaiter{this}; }

private:
    struct Awaiter {
        TaskOf* task;
        detail::PromiseBase* awaited = nullptr;  // set while the awaiting flow is suspended here

        // Lives in the awaiting flow's frame for the whole wait, so it goes
        // with that frame however the frame ends: the awaited flow then knows
        // nothing waits for it any more. Idempotent, because GCC 12 may run
        // the destructor of an awaited temporary twice.
        ~Awaiter() {
            if (detail::PromiseBase* promise = std::exchange(awaited, nullptr)) {
                promise->parent = nullptr;
                promise->awaiterGone = true;
            }
        }
        bool await_ready() const noexcept { return task->IsDone(); }
        template <typename Outer>
        void await_suspend(std::coroutine_handle<Outer> outer) noexcept {
            static_assert(std::is_base_of_v<detail::PromiseBase, Outer>,
                          "only flows (Task, TaskOf<T>) can await a flow");
            detail::PromiseBase& promise = task->_frame.promise();
            promise.continuation = outer;
            promise.parent = &outer.promise();
            awaited = &promise;
        }
        T await_resume() {
            if (!task->_slot) {
                throw TaskCancelled();
            }
            detail::PromiseBase& promise = task->_frame.promise();
            if (promise.exception) {
                std::exception_ptr error = std::exchange(promise.exception, {});
                std::rethrow_exception(error);
            }
            if constexpr (!std::is_void_v<T>) {
                return std::move(*task->_frame.promise().result);
            }
        }
    };

    // The frame points back at the slot that owns it, so the scheduler can
    // clear the slot when it cancels the flow.
    void Hold() {
        if (_frame) {
            _frame.promise().holder = &_slot;
            _slot = _frame;
        }
    }
    // Hands the frame over to a new holder; a frame the scheduler already
    // cancelled (slot cleared) is handed over as nothing.
    std::coroutine_handle<promise_type> Take() {
        std::coroutine_handle<promise_type> frame = _slot ? _frame : std::coroutine_handle<promise_type>{};
        if (frame) {
            frame.promise().holder = nullptr;
        }
        _frame = {};
        _slot = {};
        return frame;
    }
    void Release() {
        if (!_frame) {
            return;
        }
        if (!_slot) {
            // The scheduler cancelled the flow and already freed the frame.
            _frame = {};
            return;
        }
        detail::PromiseBase& promise = _frame.promise();
        const std::coroutine_handle<promise_type> frame = std::exchange(_frame, {});
        _slot = {};
        promise.holder = nullptr;
        if (frame.done()) {
            if (promise.exception && !promise.exceptionLogged) {
                detail::LogEscapedException(promise, promise.exception);
            }
            frame.destroy();
        } else if (promise.awaiterGone) {
            // The flow that awaited it went first (this one is among its
            // locals, or it was cut off while this one waited): nothing could
            // resume from it, so it goes too.
            frame.destroy();
        } else if (promise.continuation) {
            // A live flow awaits this one (held in a member that is going):
            // it can never resume, so that whole chain goes, then this frame.
            detail::DestroyChain(*promise.parent);
            frame.destroy();
        }
        // Else nobody awaits it: it runs on and frees itself at its end.
    }

    std::coroutine_handle<promise_type> _frame;
    std::coroutine_handle<> _slot;
};

template <typename T>
TaskOf<T> detail::Promise<T>::get_return_object() {
    return TaskOf<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}

inline TaskOf<void> detail::Promise<void>::get_return_object() {
    return TaskOf<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

}  // namespace platform
