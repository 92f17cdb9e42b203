#include "platform/tasks/TaskScheduler.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/tasks/Task.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {
namespace {

TaskScheduler* current = nullptr;

// Frame and physics times are sums of float deltas; a small tolerance keeps a
// delay that is due exactly from slipping a frame.
constexpr double DueTolerance = 1e-6;

}  // namespace

namespace detail {

bool ChainAlive(const PromiseBase& leaf) {
    for (const PromiseBase* frame = &leaf; frame != nullptr; frame = frame->parent) {
        if (!frame->OwnerAlive()) {
            return false;
        }
    }
    return true;
}

void DestroyChain(PromiseBase& leaf) {
    // Destroying the outermost frame takes the frames it awaited that are its
    // locals; a frame held elsewhere (a member) survives it, cut off, and is
    // destroyed in its turn, the outermost survivor first, so every frame of
    // the chain goes and none is touched after it went.
    std::vector<PromiseBase*> chain;
    for (PromiseBase* frame = &leaf; frame != nullptr; frame = frame->parent) {
        chain.push_back(frame);
    }
    const std::unique_ptr<bool[]> freed = std::make_unique<bool[]>(chain.size());
    for (std::size_t i = 0; i < chain.size(); ++i) {
        chain[i]->freed = &freed[i];
    }
    for (std::size_t i = chain.size(); i-- > 0;) {
        if (freed[i]) {
            continue;
        }
        PromiseBase& frame = *chain[i];
        if (frame.holder != nullptr) {
            *frame.holder = nullptr;
            frame.holder = nullptr;
        }
        frame.self.destroy();
    }
}

std::string PromiseBase::OwnerName() const {
    if (owner.IsNull()) {
        return "a flow without owner";
    }
    const Object* object = Object::FindIncludingDestroyed(owner);
    return object != nullptr ? object->DebugName() : "a destroyed object";
}

void LogEscapedException(const PromiseBase& promise, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        LogError("Flow of {} ended by an exception: {}", promise.OwnerName(), exception.what());
    } catch (...) {
        LogError("Flow of {} ended by an unknown exception", promise.OwnerName());
    }
}

}  // namespace detail

TaskScheduler::TaskScheduler(Clock& clock) : _clock(clock) {}

TaskScheduler::~TaskScheduler() {
    Clear();
    if (current == this) {
        current = nullptr;
    }
}

TaskScheduler& TaskScheduler::Current() {
    if (current == nullptr) {
        throw std::logic_error("a flow waited with no scheduler running; create a World first");
    }
    return *current;
}

void TaskScheduler::SetCurrent(TaskScheduler* scheduler) { current = scheduler; }

std::size_t TaskScheduler::WaitingCount() const {
    std::size_t count = 0;
    for (const auto* queue : {&_frame, &_physics, &_physicsReady}) {
        for (const Waiting& entry : *queue) {
            count += entry.leaf != nullptr ? 1 : 0;
        }
    }
    return count;
}

std::vector<TaskScheduler::Waiting>& TaskScheduler::QueueOf(Queue which) {
    switch (which) {
        case Frame: return _frame;
        case Physics: return _physics;
        case PhysicsReady: return _physicsReady;
        case None: break;
    }
    throw std::logic_error("flow is in no queue");
}

void TaskScheduler::Enqueue(std::vector<Waiting>& queue, Queue which, const Waiting& entry) {
    entry.leaf->scheduler = this;
    entry.leaf->queue = which;
    entry.leaf->index = static_cast<std::uint32_t>(queue.size());
    queue.push_back(entry);
}

void TaskScheduler::SuspendUntil(detail::PromiseBase& leaf, WaitKind kind, double dueSeconds) {
    Enqueue(_frame, Frame, {&leaf, kind, dueSeconds, nullptr, nullptr, _clock.frameCount});
}

void TaskScheduler::SuspendOnCondition(detail::PromiseBase& leaf, Condition condition,
                                       void* context) {
    Enqueue(_frame, Frame,
            {&leaf, WaitKind::Condition, 0, condition, context, _clock.frameCount});
}

void TaskScheduler::SuspendUntilPhysicsStep(detail::PromiseBase& leaf) {
    Enqueue(_physics, Physics,
            {&leaf, WaitKind::NextFrame, 0, nullptr, nullptr, _clock.physicsStepCount});
}

void TaskScheduler::Forget(detail::PromiseBase& leaf) {
    if (leaf.queue != None) {
        QueueOf(static_cast<Queue>(leaf.queue))[leaf.index].leaf = nullptr;
    }
    leaf.scheduler = nullptr;
    leaf.queue = None;
}

bool TaskScheduler::IsDue(const Waiting& entry) {
    switch (entry.kind) {
        case WaitKind::Delay: return _clock.time + DueTolerance >= entry.due;
        case WaitKind::DelayUnscaled: return _clock.unscaledTime + DueTolerance >= entry.due;
        case WaitKind::NextFrame: return true;
        case WaitKind::Condition: return entry.condition(entry.context);
    }
    return true;
}

void TaskScheduler::ResumeFrame() {
    // One pass in the order the flows began to wait: each flow is tested when
    // its turn comes and, when due, resumed before the next one is tested. A
    // flow therefore sees what every flow ahead of it did in this frame: a
    // step that reports done from its own wait releases the run waiting
    // behind it in the same frame, not the next. A flow that waits again, and
    // any flow started meanwhile, joins the end of the queue for a later
    // frame. Index loop: resuming may grow `_frame`, and may end (Forget) a
    // flow at either side of `i`; every entry at `i` or beyond keeps its
    // slot until its turn, the ones already kept sit below `kept`.
    const std::uint64_t frame = _clock.frameCount;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _frame.size(); ++i) {
        const Waiting entry = _frame[i];
        if (entry.leaf == nullptr) {
            continue;
        }
        if (entry.since >= frame) {
            Keep(entry, kept++);
            continue;
        }
        if (!detail::ChainAlive(*entry.leaf)) {
            Drop(*entry.leaf);
            continue;
        }
        bool due = false;
        try {
            due = IsDue(entry);
        } catch (const std::exception& error) {
            LogError("Flow of {} ended by an exception in its wait condition: {}", entry.leaf->OwnerName(),
                     error.what());
            Drop(*entry.leaf);
            continue;
        }
        if (!due) {
            Keep(entry, kept++);
            continue;
        }
        entry.leaf->queue = None;
        entry.leaf->scheduler = nullptr;
        entry.leaf->self.resume();
    }
    _frame.resize(kept);
}

void TaskScheduler::Keep(const Waiting& entry, std::size_t slot) {
    entry.leaf->index = static_cast<std::uint32_t>(slot);
    _frame[slot] = entry;
}

void TaskScheduler::Drop(detail::PromiseBase& leaf) {
    leaf.queue = None;
    leaf.scheduler = nullptr;
    detail::DestroyChain(leaf);
}

void TaskScheduler::ResumePhysicsStep() {
    const std::uint64_t step = _clock.physicsStepCount;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _physics.size(); ++i) {
        const Waiting entry = _physics[i];
        if (entry.leaf == nullptr) {
            continue;
        }
        if (entry.since >= step) {
            entry.leaf->index = static_cast<std::uint32_t>(kept);
            _physics[kept++] = entry;
            continue;
        }
        entry.leaf->queue = PhysicsReady;
        entry.leaf->index = static_cast<std::uint32_t>(_physicsReady.size());
        _physicsReady.push_back(entry);
    }
    _physics.resize(kept);
    ResumeReady(_physicsReady);
}

void TaskScheduler::ResumeReady(std::vector<Waiting>& ready) {
    // Index loop: an earlier flow may end (Forget) a later one of this list.
    for (std::size_t i = 0; i < ready.size(); ++i) {
        detail::PromiseBase* leaf = ready[i].leaf;
        if (leaf == nullptr) {
            continue;
        }
        leaf->queue = None;
        leaf->scheduler = nullptr;
        if (!detail::ChainAlive(*leaf)) {
            detail::DestroyChain(*leaf);
            continue;
        }
        leaf->self.resume();
    }
    ready.clear();
}

void TaskScheduler::DropFlowsOfDeadOwners() {
    for (auto* queue : {&_frame, &_physics}) {
        for (Waiting& entry : *queue) {
            if (entry.leaf != nullptr && !detail::ChainAlive(*entry.leaf)) {
                _dead.push_back(entry.leaf);
                entry.leaf->queue = None;
                entry.leaf->scheduler = nullptr;
                entry.leaf = nullptr;
            }
        }
    }
    for (detail::PromiseBase* leaf : _dead) {
        detail::DestroyChain(*leaf);
    }
    _dead.clear();
}

void TaskScheduler::DestroyAll(std::vector<Waiting>& queue) {
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (detail::PromiseBase* leaf = std::exchange(queue[i].leaf, nullptr)) {
            leaf->queue = None;
            leaf->scheduler = nullptr;
            detail::DestroyChain(*leaf);
        }
    }
    queue.clear();
}

void TaskScheduler::Clear() {
    // Destroying a flow may run destructors that start or end other flows;
    // repeat until every queue is empty.
    while (WaitingCount() > 0) {
        DestroyAll(_frame);
        DestroyAll(_physics);
        DestroyAll(_physicsReady);
    }
    _frame.clear();
    _physics.clear();
    _physicsReady.clear();
}

}  // namespace platform
