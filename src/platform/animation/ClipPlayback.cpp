/*
 * Advances one clip on a root object and sends the events it passes. Step adds time, poses the
 * root and visits the events between the last sent time and the new one. Whoever ends a playback
 * early calls PutBackIfCutShort before Reset, because Reset drops both the old clip and the record
 * that rest values were taken.
 */
#include "platform/animation/ClipPlayback.h"

#include "platform/animation/AnimationEvents.h"

namespace platform {

void ClipPlayback::Reset(std::shared_ptr<const AnimationClip> clip) {
    _clip = std::move(clip);
    _elapsed = 0.0;
    _eventsSentTo = -1.0;
    _restTaken = false;
}

void ClipPlayback::PutBackIfCutShort(GameObject& root) {
    if (_restTaken && _clip != nullptr && !Finished()) {
        _clip->ApplyRestPose(root, _rest);
    }
    _restTaken = false;
}

void ClipPlayback::Restart(double seconds) {
    _elapsed = seconds;
    _eventsSentTo = seconds > 0.0 ? seconds : -1.0;
}

double ClipPlayback::NormalizedTime() const {
    if (_clip == nullptr || _clip->Length() <= 0.0f) {
        return 1.0;
    }
    // Not clamped: 3 seconds into a 2 second clip gives 1.5.
    return _elapsed / _clip->Length();
}

void ClipPlayback::Step(GameObject& root, double seconds, float weight,
                        const std::function<bool()>& stillPlaying) {
    if (_clip == nullptr) {
        return;
    }
    if (!_restTaken) {
        _clip->CaptureRestPose(root, _rest);
        _restTaken = true;
    }
    _elapsed += seconds > 0.0 ? seconds : 0.0;
    _clip->Sample(root, _clip->ClipTime(_elapsed), weight);
    const double from = _eventsSentTo;
    _eventsSentTo = _elapsed;
    // The range is claimed before any event runs, so an event that restarts
    // this playback is not followed by the rest of the old range.
    const std::shared_ptr<const AnimationClip> clip = _clip;
    // The local pointer keeps this clip alive if an event handler calls Reset, which replaces
    // _clip.
    clip->VisitEvents(from, _elapsed, [&](const AnimationEvent& event) {
        if (!stillPlaying()) {
            return false;
        }
        AnimationEvents::Dispatch(root, event);
        return true;
    });
}

}  // namespace platform
