#pragma once

#include "platform/animation/AnimationClip.h"

#include <functional>
#include <memory>

namespace platform {

class GameObject;

// One clip being played: how long it has played and which of its events
// have been sent. Shared by the animator's states and the clip player.
class ClipPlayback {
public:
    ClipPlayback() = default;
    explicit ClipPlayback(std::shared_ptr<const AnimationClip> clip) : _clip(std::move(clip)) {}

    // Starts `clip` afresh in this playback, keeping its buffers.
    void Reset(std::shared_ptr<const AnimationClip> clip);

    const AnimationClip* Clip() const { return _clip.get(); }
    double Elapsed() const { return _elapsed; }
    // Back to the start (or `seconds` in), with the events from there still to come.
    void Restart(double seconds = 0.0);
    float ClipTime() const { return _clip ? _clip->ClipTime(_elapsed) : 0.0f; }
    // Elapsed time in clip lengths; 1 at the end of the first pass. A clip of
    // no length reads as finished.
    double NormalizedTime() const;
    bool Finished() const { return _clip == nullptr || _clip->IsFinished(_elapsed); }

    // Moves on by `seconds`, poses `root` with `weight`, then sends the events
    // passed over to AnimationEvents. Before each event `stillPlaying` is
    // asked whether to go on: false when an earlier event changed or
    // destroyed the player, and the remaining events are dropped.
    // The first step reads what the clip found on the properties it drives.
    void Step(GameObject& root, double seconds, float weight, const std::function<bool()>& stillPlaying);

    // A clip cut short (stopped, replaced, its animator disabled) puts back
    // the values it found; one that played to its end keeps its last frame.
    // Does nothing before the first step or a second time.
    void PutBackIfCutShort(GameObject& root);

private:
    std::shared_ptr<const AnimationClip> _clip;
    double _elapsed = 0.0;
    double _eventsSentTo = -1.0;  // negative: the events at time 0 are still due
    ClipRestPose _rest;
    bool _restTaken = false;
};

}  // namespace platform
