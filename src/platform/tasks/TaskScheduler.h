#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct Clock;

namespace detail {
struct PromiseBase;
}

// Resumes suspended flows from the frame loop. Flows that wait for a delay, the
// next frame or a condition resume in the frame's flow phase, in the order in
// which they began to wait: each is tested in its turn and, when due, resumed
// before the next is tested, so a condition sees what the flows resumed ahead
// of it in the same pass did. Flows that wait for the next physics step resume
// inside it. A wait never completes in the frame (or step) it began in. Before
// any flow resumes or has its condition tested, every owner along its chain of
// awaiting flows is checked: a flow whose owner is gone is destroyed at its
// suspension point and never runs again. Single-threaded; no allocation per
// resume once the queues have grown.
class TaskScheduler {
public:
    explicit TaskScheduler(Clock& clock);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    static TaskScheduler& Current();
    static void SetCurrent(TaskScheduler* scheduler);

    // The frame's flow phase: due delays, next-frame waits and conditions.
    void ResumeFrame();
    // Inside a physics step, after FixedUpdate.
    void ResumePhysicsStep();
    // Destroys at once the waiting flows whose owners are gone (the frame loop
    // calls it after freeing objects, so their flows do not linger).
    void DropFlowsOfDeadOwners();
    // Destroys every waiting flow.
    void Clear();
    std::size_t WaitingCount() const;

    enum class WaitKind : std::uint8_t { Delay, DelayUnscaled, NextFrame, Condition };
    // Tests a condition wait; returns true when the flow may go on.
    using Condition = bool (*)(void* context);

    // Entry points for the waits of Waits.h.
    void SuspendUntil(detail::PromiseBase& leaf, WaitKind kind, double dueSeconds);
    void SuspendOnCondition(detail::PromiseBase& leaf, Condition condition, void* context);
    void SuspendUntilPhysicsStep(detail::PromiseBase& leaf);
    // Called by a flow's frame as it is destroyed while still queued.
    void Forget(detail::PromiseBase& leaf);

private:
    struct Waiting {
        detail::PromiseBase* leaf = nullptr;
        WaitKind kind = WaitKind::NextFrame;
        double due = 0;
        Condition condition = nullptr;
        void* context = nullptr;
        std::uint64_t since = 0;  // frame (or physics step) the wait began in
    };
    enum Queue : std::uint8_t { None, Frame, Physics, PhysicsReady };

    void Enqueue(std::vector<Waiting>& queue, Queue which, const Waiting& entry);
    bool IsDue(const Waiting& entry);
    // Puts a flow that waits on into `slot` of `_frame`, at or below its old one.
    void Keep(const Waiting& entry, std::size_t slot);
    // Takes a flow out of the queues and destroys its chain.
    void Drop(detail::PromiseBase& leaf);
    void ResumeReady(std::vector<Waiting>& ready);
    void DestroyAll(std::vector<Waiting>& queue);
    std::vector<Waiting>& QueueOf(Queue which);

    Clock& _clock;
    std::vector<Waiting> _frame;
    std::vector<Waiting> _physics;
    std::vector<Waiting> _physicsReady;
    std::vector<detail::PromiseBase*> _dead;
};

}  // namespace platform
