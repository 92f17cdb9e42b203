#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/content/MethodInfo.h"
#include "platform/math/MathTypes.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class GameObject;

// What a curve of a clip drives, on the animated object or one below it.
enum class AnimatedProperty {
    LocalPositionX, LocalPositionY, LocalPositionZ,
    LocalEulerX, LocalEulerY, LocalEulerZ,  // degrees, applied as one rotation
    LocalScaleX, LocalScaleY, LocalScaleZ,
    FillAmount,                             // of the object's Image
    ColorR, ColorG, ColorB, ColorA,         // of the object's Graphic
    Active,                                 // on above 0.5, stepped between keys
};

// An animation event passes its argument to the method it names as an
// authored event would (EventArgument, from the content layer).

// A named method to call on the animated object's components at a moment of a clip.
struct AnimationEvent {
    float time = 0.0f;
    std::string method;
    EventArgument argument;
};

// A curve bound to a property of the object at `path` below the animated
// one: child names joined by '/', empty for the animated object itself.
struct CurveBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    AnimationCurve curve;
};

// The values a clip found on the properties it drives when it started: one
// entry per curve, in the clip's curve order. Kept by the playback and
// refilled in place, so starting a clip again allocates nothing.
struct ClipRestPose {
    struct Entry {
        bool found = false;  // the object at the curve's path was there
        float value = 0.0f;
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};  // for rotation curves: the whole local rotation
    };
    std::vector<Entry> entries;
};

// An authored animation: curves over properties and events at times, over a
// length in seconds, played once or looping. Clips are immutable once
// authored and shared by every player that uses them.
class AnimationClip {
public:
    // A negative length counts as 0.
    AnimationClip(std::string name, float length, bool looping = false);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool Looping() const { return _looping; }

    // Times are kept within the clip; events of one time keep their order.
    void AddEvent(float time, std::string method, EventArgument argument = {});
    void AddCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    const std::vector<AnimationEvent>& Events() const { return _events; }
    const std::vector<CurveBinding>& Curves() const { return _curves; }

    // The clip time after `elapsed` seconds of playing: wrapped when looping,
    // held at the end otherwise.
    float ClipTime(double elapsed) const;
    bool IsFinished(double elapsed) const { return !Loops() && elapsed >= _length; }

    // Poses the animated object and those below it at a clip time; a weight
    // below 1 moves each property only that part of the way from where it is.
    // Paths or components that are missing are skipped.
    void Sample(GameObject& root, float clipTime, float weight = 1.0f) const;

    // Reads the present values of everything the clip drives into `pose`,
    // and puts them back: how a clip cut short puts back what it found (see
    // Animation::Stop and Animator).
    void CaptureRestPose(GameObject& root, ClipRestPose& pose) const;
    void ApplyRestPose(GameObject& root, const ClipRestPose& pose) const;

    // Calls visit(event) for every event whose moment lies after `from` and
    // at or before `to`, in elapsed seconds of playing, once for every pass of
    // a looping clip; a negative `from` includes the events at time 0. Stops
    // early, returning false, when visit returns false.
    template <typename Visit>
    bool VisitEvents(double from, double to, Visit&& visit) const;

private:
    // A looping clip of no length would pass its events endlessly; it plays once.
    bool Loops() const { return _looping && _length > 0.0f; }

    std::string _name;
    float _length;
    bool _looping;
    std::vector<AnimationEvent> _events;
    std::vector<CurveBinding> _curves;
};

template <typename Visit>
bool AnimationClip::VisitEvents(double from, double to, Visit&& visit) const {
    if (_events.empty() || to <= from) {
        return true;
    }
    // Bounds the work of one call when a huge step spans many passes.
    constexpr long MaxPasses = 10000;
    const long firstPass = Loops() ? static_cast<long>(from < 0 ? 0 : from / _length) : 0;
    const long lastPass = Loops() ? std::min(static_cast<long>(to / _length), firstPass + MaxPasses) : 0;
    for (long pass = firstPass; pass <= lastPass; ++pass) {
        const double passStart = static_cast<double>(pass) * _length;
        for (const AnimationEvent& event : _events) {
            const double moment = passStart + event.time;
            if (moment > from && moment <= to && !visit(event)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace platform
