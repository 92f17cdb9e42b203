#pragma once

#include "platform/core/Clock.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskScheduler.h"

#include <coroutine>
#include <type_traits>
#include <utility>

// The waits a flow can await. None completes synchronously: each resumes the
// flow at a later frame (or physics step) through the current scheduler.
namespace platform {
namespace detail {

template <typename Promise>
PromiseBase& FlowPromise(std::coroutine_handle<Promise> frame) {
    static_assert(std::is_base_of_v<PromiseBase, Promise>, "only flows (Task, TaskOf<T>) can wait");
    return frame.promise();
}

struct TimedWait {
    TaskScheduler::WaitKind kind;
    double seconds;

    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) const {
        const Clock& clock = *Clock::Current();
        const double now = kind == TaskScheduler::WaitKind::DelayUnscaled ? clock.unscaledTime : clock.time;
        TaskScheduler::Current().SuspendUntil(FlowPromise(frame), kind, now + seconds);
    }
    void await_resume() const noexcept {}
};

struct PhysicsStepWait {
    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) const {
        TaskScheduler::Current().SuspendUntilPhysicsStep(FlowPromise(frame));
    }
    void await_resume() const noexcept {}
};

// Holds the predicate in the waiting flow's frame, so the scheduler tests it
// through a plain function pointer without allocating. The predicate must be
// trivially destructible (capture by reference or raw pointer): GCC 12
// destroys a temporary awaited in a coroutine twice, which would free what a
// capture owns twice.
template <typename Predicate, bool ResumeWhen>
struct ConditionWait {
    static_assert(std::is_trivially_destructible_v<Predicate>,
                  "capture by reference or raw pointer in a wait condition, never by owning value");
    Predicate predicate;

    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) {
        TaskScheduler::Current().SuspendOnCondition(FlowPromise(frame), &Test, this);
    }
    void await_resume() const noexcept {}

    static bool Test(void* context) {
        auto& self = *static_cast<ConditionWait*>(context);
        return static_cast<bool>(self.predicate()) == ResumeWhen;
    }
};

}  // namespace detail

// Waits `milliseconds` of scaled game time (a time scale of 0.25 makes it four
// times longer in real time); at least until the next frame.
inline detail::TimedWait Delay(int milliseconds) {
    return {TaskScheduler::WaitKind::Delay, milliseconds / 1000.0};
}

// Waits `milliseconds` of real time, whatever the time scale.
inline detail::TimedWait DelayUnscaled(int milliseconds) {
    return {TaskScheduler::WaitKind::DelayUnscaled, milliseconds / 1000.0};
}

inline detail::TimedWait NextFrame() { return {TaskScheduler::WaitKind::NextFrame, 0}; }

// Resumes inside the next physics step, where Time::DeltaTime() is the step length.
inline detail::PhysicsStepWait NextPhysicsStep() { return {}; }

// Waits while `predicate` holds; it is first tested at the next frame's flow phase.
template <typename Predicate>
detail::ConditionWait<std::decay_t<Predicate>, false> WaitWhile(Predicate&& predicate) {
    return {std::forward<Predicate>(predicate)};
}

// Waits until `predicate` holds; it is first tested at the next frame's flow phase.
template <typename Predicate>
detail::ConditionWait<std::decay_t<Predicate>, true> WaitUntil(Predicate&& predicate) {
    return {std::forward<Predicate>(predicate)};
}

}  // namespace platform
