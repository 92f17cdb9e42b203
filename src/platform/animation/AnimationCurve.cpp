/*
 * Keeps keyframes sorted by time with one key per time, which AddKey maintains and both evaluators
 * rely on for their binary searches.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>

namespace platform {
namespace {

bool KeyBefore(const Keyframe& key, float time) { return key.time < time; }

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys) {
        AddKey(key.time, key.value);
    }
}

void AnimationCurve::AddKey(float time, float value) {
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), time, KeyBefore);
    // Times are compared exactly, so keys a rounding error apart stay separate.
    if (at != _keys.end() && at->time == time) {
        at->value = value;
        return;
    }
    _keys.insert(at, Keyframe{time, value});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // The end checks come first because previous steps back from next. Keys (0, 0) and (2, 10) at
    // time 0.5 give t = 0.25 and the value 2.5.
    const auto next = std::lower_bound(_keys.begin(), _keys.end(), time, KeyBefore);
    const auto previous = next - 1;
    const float t = (time - previous->time) / (next->time - previous->time);
    return previous->value + (next->value - previous->value) * t;
}

float AnimationCurve::EvaluateStep(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    // upper_bound makes a key count from its own time on: with keys (0, 1) and (2, 0), 1.9 gives 1
    // and 2 gives 0.
    const auto after = std::upper_bound(_keys.begin(), _keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    return after == _keys.begin() ? _keys.front().value : (after - 1)->value;
}

}  // namespace platform
