#pragma once

#include <initializer_list>
#include <vector>

namespace platform {

// One point of a curve: the value at a time in seconds.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

// A value over time through keyframes, straight lines between them. Before
// the first key it holds the first value, after the last the last one.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // Keeps the keys in time order; a key at the time of another replaces it.
    void AddKey(float time, float value);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }
    // The time of the last key; 0 without keys.
    float Duration() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    // Linear between keys; 0 without keys.
    float Evaluate(float time) const;
    // The value of the last key at or before `time` (the first key before
    // any): for on/off values that must not pass through the middle.
    float EvaluateStep(float time) const;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace platform
