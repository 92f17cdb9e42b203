/*
 * Plays named clips on a game object, several at once, each with its own weight. Authored clips
 * wait in _clips until a non-const call moves them into _states, and playing, fading and stopping
 * work on those entries. Play, Blend and CrossFade start entries and set their fades; Update then
 * advances weights and playback in the order the clips were started. That order comes from
 * _starts, while _changes tells a step in progress that an event has started or stopped something,
 * so the step ends early.
 */
#include "platform/animation/Animation.h"

#include "platform/animation/AnimationCodecs.h"
#include "platform/content/ContainerCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ScratchList.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

void Animation::Describe(TypeSchema<Animation>& schema) {
    schema.Field("_clips", &Animation::_clips)
        .Field("_defaultClip", &Animation::_defaultClip)
        .Field("_playAutomatically", &Animation::_playAutomatically);
}

void Animation::AdoptAuthoredClips() {
    if (_clips.empty()) {
        return;
    }
    // Swapped out first: AddClip looks clips up, which would adopt again.
    std::vector<std::shared_ptr<const AnimationClip>> authored;
    authored.swap(_clips);
    for (std::shared_ptr<const AnimationClip>& clip : authored) {
        AddClip(std::move(clip));
    }
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    AdoptAuthoredClips();
    if (!clip) {
        return;
    }
    // With no default authored, the first clip added becomes the one that Play() and automatic
    // play use.
    if (_defaultClip.empty()) {
        _defaultClip = clip->Name();
    }
    // A clip with a known name takes over the existing entry, so names stay unique and the indices
    // held by a running step still fit.
    if (State* existing = Find(clip->Name())) {
        *existing = State{};
        existing->clip = std::move(clip);
        return;
    }
    State state;
    state.clip = std::move(clip);
    _states.push_back(std::move(state));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    if (const State* state = Find(name)) {
        return state->clip.get();
    }
    // Authored clips not yet adopted are found too; a later one of the same
    // name replaces an earlier one when they are added.
    const AnimationClip* found = nullptr;
    for (const auto& clip : _clips) {
        if (clip && clip->Name() == name) {
            found = clip.get();
        }
    }
    return found;
}

Animation::State* Animation::Find(std::string_view name) {
    AdoptAuthoredClips();
    return const_cast<State*>(std::as_const(*this).Find(name));
}

// Does not adopt authored clips, so const queries such as Weight see only entries already added.
// The pointer holds until _states grows.
const Animation::State* Animation::Find(std::string_view name) const {
    const auto found = std::find_if(_states.begin(), _states.end(),
                                    [&](const State& state) { return state.clip->Name() == name; });
    return found != _states.end() ? &*found : nullptr;
}

Animation::State* Animation::Require(std::string_view name) {
    State* state = Find(name);
    if (state == nullptr) {
        LogWarning("Animation on '{}': no clip '{}' to play", HasGameObject() ? GetGameObject().Name() : "", name);
    }
    return state;
}

bool Animation::Play() {
    // Adopting may fill an empty _defaultClip, so it has to happen before the name is passed on as
    // a view.
    AdoptAuthoredClips();
    return Play(_defaultClip);
}

bool Animation::Play(std::string_view name) {
    State* state = Require(name);
    if (state == nullptr) {
        return false;
    }
    // Stops every playing clip, this one included, so playing a running clip again restarts it
    // from the beginning.
    StopPlaying(nullptr);
    StartState(*state, 1.0f);
    return true;
}

bool Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
    State* state = Require(name);
    if (state == nullptr) {
        return false;
    }
    // A clip already playing keeps its position and current weight and only gets a new fade; a
    // stopped one starts silent at 0.
    if (!state->playing) {
        StartState(*state, 0.0f);
    }
    FadeTo(*state, std::clamp(targetWeight, 0.0f, 1.0f), fadeLength);
    // Cancels the stop that an earlier CrossFade may have set. A clip blended down to 0 this way
    // keeps playing at no weight.
    state->stopWhenFaded = false;
    return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
    if (!Blend(name, 1.0f, fadeLength)) {
        return false;
    }
    for (State& other : _states) {
        if (other.playing && other.clip->Name() != name) {
            FadeTo(other, 0.0f, fadeLength);
            // The clip stays playing while it fades; StepStates ends it once the weight reaches 0,
            // even when fadeLength is 0.
            other.stopWhenFaded = true;
        }
    }
    return true;
}

void Animation::Stop() {
    AdoptAuthoredClips();
    StopPlaying(nullptr);
    // Ends a step in progress when an event of a playing clip calls this.
    ++_changes;
}

void Animation::Stop(std::string_view name) {
    if (State* state = Find(name)) {
        StopPlaying(state);
        ++_changes;
    }
}

void Animation::StopPlaying(State* only) {
    // Latest first, so where two clips drive one property the value the
    // earliest of them found is the one left.
    ScratchList<std::pair<unsigned long, std::size_t>> order;
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].playing && (only == nullptr || only == &_states[i])) {
            order->emplace_back(_states[i].startOrder, i);
        }
    }
    // Sorting through reverse iterators gives descending order, so the highest startOrder comes
    // first.
    std::sort(order->rbegin(), order->rend());
    for (const auto& [startOrder, index] : *order) {
        State& state = _states[index];
        state.playing = false;
        if (HasGameObject()) {
            state.playback.PutBackIfCutShort(GetGameObject());
        }
    }
}

bool Animation::IsPlaying() const {
    return std::any_of(_states.begin(), _states.end(), [](const State& state) { return state.playing; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const State* state = Find(name);
    return state != nullptr && state->playing;
}

float Animation::Weight(std::string_view name) const {
    const State* state = Find(name);
    // A stopped entry still holds its last weight, so playing is checked first.
    return state != nullptr && state->playing ? state->weight : 0.0f;
}

void Animation::StartState(State& state, float weight) {
    state.playback.Reset(state.clip);
    state.playing = true;
    state.weight = weight;
    state.targetWeight = weight;
    state.fadeSpeed = 0.0f;
    state.stopWhenFaded = false;
    // A restarted clip gets a new number and so moves behind all clips already playing in the step
    // order.
    state.startOrder = ++_starts;
    ++_changes;
}

void Animation::FadeTo(State& state, float target, float fadeLength) {
    state.targetWeight = target;
    if (fadeLength <= 0.0f) {
        state.weight = target;
        state.fadeSpeed = 0.0f;
    } else {
        // Covers the remaining distance in fadeLength seconds: from 0.25 to 1 over 0.5 seconds
        // gives 1.5 per second, so a step of 0.1 seconds reaches 0.4.
        state.fadeSpeed = std::abs(target - state.weight) / fadeLength;
    }
}

void Animation::StepWeight(State& state, float seconds) {
    if (state.fadeSpeed <= 0.0f) {
        state.weight = state.targetWeight;
        return;
    }
    const float step = state.fadeSpeed * seconds;
    // The limit on either side keeps a long frame from overshooting the target.
    state.weight = state.weight < state.targetWeight ? std::min(state.weight + step, state.targetWeight)
                                                     : std::max(state.weight - step, state.targetWeight);
}

void Animation::Start() {
    AdoptAuthoredClips();
    // Until this is set, OnEnable does nothing, which leaves the first automatic play to this
    // method.
    _started = true;
    // A clip that other code started earlier is left running instead of being replaced by the
    // default.
    if (_playAutomatically && !_defaultClip.empty() && !IsPlaying()) {
        Play();
    }
}

void Animation::OnEnable() {
    // A pooled effect is enabled again for each use: it plays from the start
    // each time, not only the first.
    if (_started && _playAutomatically && !_defaultClip.empty()) {
        Play();
    }
}

void Animation::Update() { Advance(Time::DeltaTime()); }

void Animation::Advance(float seconds) {
    if (HasGameObject()) {
        StepStates(seconds);
    }
}

void Animation::StepStates(float seconds) {
    // Playing states in the order they started; indices, because an event
    // may add clips and move the states around.
    ScratchList<std::pair<unsigned long, std::size_t>> order;
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].playing) {
            order->emplace_back(_states[i].startOrder, i);
        }
    }
    std::sort(order->begin(), order->end());
    // StartState and both Stop methods raise _changes, so a difference later means the collected
    // order is out of date.
    const unsigned changes = _changes;
    for (const auto& [startOrder, index] : *order) {
        // An event of the previous clip may have destroyed this component, hence the check before
        // any entry is touched. Clips left over wait for the next update.
        if (!IsAlive() || _changes != changes || index >= _states.size()) {
            return;
        }
        State& state = _states[index];
        StepWeight(state, seconds);
        if (state.stopWhenFaded && state.weight <= 0.0f) {
            // Leaves _changes alone, so the remaining clips are still stepped in this pass.
            state.playing = false;
            continue;
        }
        // Looks ahead to the time this step will reach, because the flag must be settled before
        // events run.
        const bool finishes = state.clip->IsFinished(state.playback.Elapsed() + seconds);
        if (finishes) {
            // Marked first, so an event at the very end may start the clip again.
            state.playing = false;
        }
        state.playback.Step(GetGameObject(), seconds, state.weight,
                            [this, changes] { return IsAlive() && _changes == changes; });
    }
}

}  // namespace platform
