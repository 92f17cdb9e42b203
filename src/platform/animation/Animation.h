#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/animation/ClipPlayback.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A simple clip player: clips by name, any number playing at once, each with
// a weight that can fade. Clips are applied in the order they started, each
// moving the properties it drives its weight's part of the way from where
// the ones before left them, so a clip at full weight started last wins.
// A clip that does not loop stops at its end, after posing its last frame
// and sending its last events; one stopped before its end puts back what it
// found (see Stop). Runs in Update with scaled time; with play
// automatically set it starts the default clip when it starts, and afresh
// each time it is enabled again (a pooled effect's next use). Content
// authors its clips (`_clips`), `_defaultClip` and `_playAutomatically`; the
// authored clips join the player at its first use.
class Animation final : public Component {
public:
    static void Describe(TypeSchema<Animation>& schema);

    // Adds a clip under its own name, replacing one of that name. The first
    // clip added becomes the default clip.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    const AnimationClip* GetClip(std::string_view name) const;
    const std::string& DefaultClip() const { return _defaultClip; }
    void SetDefaultClip(std::string name) { _defaultClip = std::move(name); }
    bool PlayAutomatically() const { return _playAutomatically; }
    void SetPlayAutomatically(bool play) { _playAutomatically = play; }

    // Plays the default clip; see Play(name).
    bool Play();
    // Stops every other clip and plays this one from its start at full
    // weight. False, with a warning, when there is no clip of that name.
    bool Play(std::string_view name);
    // Fades the clip's weight to `targetWeight` over `fadeLength` seconds,
    // starting it from its beginning when it is not playing; other clips
    // play on. False for an unknown name.
    bool Blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
    // Fades this clip in to full weight and every other one out, stopping
    // them once faded.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    // Stops every clip (or one). A clip stopped before its end, here or by
    // Play replacing it, puts back the values it found on what it drives
    // when it started: a warning flash stopped mid-flash leaves the colour
    // it found. A clip that played to its end keeps its last frame, and one
    // faded out by CrossFade hands its properties over as it fades.
    void Stop();
    void Stop(std::string_view name);

    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // The clip's present weight; 0 when it is not playing.
    float Weight(std::string_view name) const;

    // Plays on by `seconds`. Events may start or stop clips here (what was
    // still to come in this step is then dropped) or destroy the object;
    // exceptions from them propagate.
    void Advance(float seconds);

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    struct State {
        std::shared_ptr<const AnimationClip> clip;
        ClipPlayback playback;
        bool playing = false;
        float weight = 0.0f;
        float targetWeight = 0.0f;
        float fadeSpeed = 0.0f;  // weight per second; 0: jump at once
        bool stopWhenFaded = false;
        unsigned long startOrder = 0;
    };

    State* Find(std::string_view name);
    const State* Find(std::string_view name) const;
    State* Require(std::string_view name);
    // Moves the authored clips into the player; they are added in authored order.
    void AdoptAuthoredClips();
    void StartState(State& state, float weight);
    // Stops the playing clips (or only `only`), each putting back what it found.
    void StopPlaying(State* only);
    static void FadeTo(State& state, float target, float fadeLength);
    static void StepWeight(State& state, float seconds);
    void StepStates(float seconds);

    std::vector<State> _states;
    std::vector<std::shared_ptr<const AnimationClip>> _clips;  // authored, not yet added
    std::string _defaultClip;
    bool _playAutomatically = true;
    unsigned long _starts = 0;
    bool _started = false;
    unsigned _changes = 0;  // lets a running event pass see that clips were started or stopped
};

}  // namespace platform
