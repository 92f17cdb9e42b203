/*
 * Stores a clip's curves and events, and poses a tree of objects from them. Sample finds each
 * curve's object by path, evaluates the curve and blends the result into the property's present
 * value, holding rotations back to set them per object at the end. CaptureRestPose and
 * ApplyRestPose form a pair around playing: the first has to run before the clip's first Sample,
 * or it would record posed values. Both match entries to curves by index, so the clip's curves
 * must not change between them. The helpers pick an axis or channel by subtracting enum values, so
 * they depend on the order of AnimatedProperty.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/core/AnimatedProperties.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/QuaternionMath.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {
namespace {

// Walks down one child name at a time and returns null at the first one missing. For "a/b" it
// looks up "a" from 0 to 1, then "b" from 2 to 3, and ends with start at 4. An empty path never
// enters the loop and gives the root.
GameObject* FindPath(GameObject& root, const std::string& path) {
    GameObject* object = &root;
    std::size_t start = 0;
    while (object != nullptr && start < path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        object = object->FindChild(std::string_view(path).substr(start, end - start));
        start = end + 1;
    }
    return object;
}

float Toward(float current, float target, float weight) { return current + (target - current) * weight; }

// The first live component of `object` that a clip can drive through T.
template <class T>
T* Animated(const GameObject& object) {
    for (const auto& component : object.Components()) {
        // The cast is tested before IsAlive, so a null component is passed over without being
        // called.
        if (auto* target = dynamic_cast<T*>(component.get()); target != nullptr && component->IsAlive()) {
            return target;
        }
    }
    return nullptr;
}

// Rotation curves of one object gathered across bindings, because Euler
// angles read back from a rotation may come out in another, equivalent form;
// the axes the clip drives are set together and only the others read back.
struct EulerTarget {
    GameObject* object = nullptr;
    std::optional<float> axis[3];
};

// Reads the angles once and writes them once, so an axis without a curve keeps the angle just
// read.
void ApplyEuler(const EulerTarget& target, float weight) {
    Transform& transform = target.object->GetTransform();
    const Vector3 current = EulerAngles(transform.LocalRotation());
    Vector3 angles = current;
    for (int i = 0; i < 3; ++i) {
        if (target.axis[i]) {
            // Angles wrap, so the step comes from DeltaAngle: plain subtraction from 350 to 10
            // degrees would give -340, nearly a full turn backwards.
            angles[i] = current[i] + DeltaAngle(current[i], *target.axis[i]) * weight;
        }
    }
    transform.SetLocalRotation(Euler(angles));
}

// Takes position and scale properties only; a rotation property would give a negative axis in the
// scale branch. LocalScaleY gives axis 1, and at weight 0.25 a scale of 2 heading for 4 becomes
// 2.5. The other two axes are written back as read.
void ApplyVectorComponent(GameObject& object, AnimatedProperty property, float value, float weight) {
    Transform& transform = object.GetTransform();
    const int first = static_cast<int>(property);
    if (property <= AnimatedProperty::LocalPositionZ) {
        Vector3 position = transform.LocalPosition();
        const int axis = first - static_cast<int>(AnimatedProperty::LocalPositionX);
        position[axis] = Toward(position[axis], value, weight);
        transform.SetLocalPosition(position);
    } else {
        Vector3 scale = transform.LocalScale();
        const int axis = first - static_cast<int>(AnimatedProperty::LocalScaleX);
        scale[axis] = Toward(scale[axis], value, weight);
        transform.SetLocalScale(scale);
    }
}

// Expects one of the four colour properties, as the index is not checked; callers deal with Active
// before coming here. The channel pointers refer to the local copy, so nothing changes on the
// component until SetAnimatedColor.
void ApplyColor(GameObject& object, AnimatedProperty property, float value, float weight) {
    ColorAnimated* graphic = Animated<ColorAnimated>(object);
    if (graphic == nullptr) {
        return;
    }
    Color color = graphic->AnimatedColor();
    float* channels[] = {&color.r, &color.g, &color.b, &color.a};
    float& channel = *channels[static_cast<int>(property) - static_cast<int>(AnimatedProperty::ColorR)];
    channel = Toward(channel, value, weight);
    graphic->SetAnimatedColor(color);
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool looping)
    : _name(std::move(name)), _length(std::max(0.0f, length)), _looping(looping) {}

void AnimationClip::AddEvent(float time, std::string method, EventArgument argument) {
    const float at = Clamp(time, 0.0f, _length);
    // upper_bound finds the place after events of an equal time, which keeps their order: with
    // events at 0, 0.5 and 1, another at 0.5 goes in at index 2. VisitEvents relies on this
    // sorting to visit in time order.
    const auto position = std::upper_bound(_events.begin(), _events.end(), at,
                                           [](float t, const AnimationEvent& event) { return t < event.time; });
    _events.insert(position, AnimationEvent{at, std::move(method), std::move(argument)});
}

void AnimationClip::AddCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    _curves.push_back(CurveBinding{std::move(path), property, std::move(curve)});
}

float AnimationClip::ClipTime(double elapsed) const {
    if (elapsed <= 0) {
        return 0.0f;
    }
    if (!Loops()) {
        return static_cast<float>(std::min<double>(elapsed, _length));
    }
    // Loops() is true only for a length above 0, so fmod never divides by zero. With length 2, an
    // elapsed time of 5 gives 1, and exactly 4 gives 0, the start of the next pass.
    return static_cast<float>(std::fmod(elapsed, static_cast<double>(_length)));
}

void AnimationClip::Sample(GameObject& root, float clipTime, float weight) const {
    if (weight <= 0.0f) {
        return;
    }
    const float w = std::min(weight, 1.0f);
    std::vector<EulerTarget> rotations;
    for (const CurveBinding& binding : _curves) {
        GameObject* object = FindPath(root, binding.path);
        if (object == nullptr || binding.curve.Empty()) {
            continue;
        }
        const AnimatedProperty property = binding.property;
        if (property == AnimatedProperty::Active) {
            // On and off have no halfway, so a clip below half weight leaves the active state
            // alone.
            if (w >= 0.5f) {
                object->SetActive(binding.curve.EvaluateStep(clipTime) > 0.5f);
            }
            continue;
        }
        const float value = binding.curve.Evaluate(clipTime);
        if (property >= AnimatedProperty::LocalEulerX && property <= AnimatedProperty::LocalEulerZ) {
            auto found = std::find_if(rotations.begin(), rotations.end(),
                                      [&](const EulerTarget& target) { return target.object == object; });
            if (found == rotations.end()) {
                // Growing the vector may invalidate the old iterator, so the one returned by
                // insert is used.
                found = rotations.insert(rotations.end(), EulerTarget{object, {}});
            }
            // Should two curves drive the same axis of one object, the later one replaces the
            // value here instead of blending with it.
            found->axis[static_cast<int>(property) - static_cast<int>(AnimatedProperty::LocalEulerX)] = value;
        } else if (property <= AnimatedProperty::LocalScaleZ) {
            ApplyVectorComponent(*object, property, value, w);
        } else if (property == AnimatedProperty::FillAmount) {
            if (FillAnimated* fill = Animated<FillAnimated>(*object)) {
                fill->SetAnimatedFill(Toward(fill->AnimatedFill(), value, w));
            }
        } else {
            ApplyColor(*object, property, value, w);
        }
    }
    for (const EulerTarget& target : rotations) {
        ApplyEuler(target, w);
    }
}

namespace {

bool IsRotation(AnimatedProperty property) {
    return property >= AnimatedProperty::LocalEulerX && property <= AnimatedProperty::LocalEulerZ;
}

// Not for rotation properties, which would fall through to the colour index and run below the
// array; CaptureRestPose keeps them out. A missing fill or colour component reads as 0.
float ReadProperty(GameObject& object, AnimatedProperty property) {
    const Transform& transform = object.GetTransform();
    const int index = static_cast<int>(property);
    if (property <= AnimatedProperty::LocalPositionZ) {
        return transform.LocalPosition()[index - static_cast<int>(AnimatedProperty::LocalPositionX)];
    }
    if (property >= AnimatedProperty::LocalScaleX && property <= AnimatedProperty::LocalScaleZ) {
        return transform.LocalScale()[index - static_cast<int>(AnimatedProperty::LocalScaleX)];
    }
    if (property == AnimatedProperty::FillAmount) {
        const FillAnimated* fill = Animated<FillAnimated>(object);
        return fill != nullptr ? fill->AnimatedFill() : 0.0f;
    }
    if (property == AnimatedProperty::Active) {
        return object.ActiveSelf() ? 1.0f : 0.0f;
    }
    const ColorAnimated* graphic = Animated<ColorAnimated>(object);
    if (graphic == nullptr) {
        return 0.0f;
    }
    const Color color = graphic->AnimatedColor();
    const float channels[] = {color.r, color.g, color.b, color.a};
    return channels[index - static_cast<int>(AnimatedProperty::ColorR)];
}

}  // namespace

void AnimationClip::CaptureRestPose(GameObject& root, ClipRestPose& pose) const {
    // Entries from an earlier capture are reused, so found is set afresh for each one; where it is
    // false the old value stays but is not read.
    pose.entries.resize(_curves.size());
    for (std::size_t i = 0; i < _curves.size(); ++i) {
        ClipRestPose::Entry& entry = pose.entries[i];
        GameObject* object = FindPath(root, _curves[i].path);
        entry.found = object != nullptr && !_curves[i].curve.Empty();
        if (!entry.found) {
            continue;
        }
        if (IsRotation(_curves[i].property)) {
            // Each rotation curve stores the whole quaternion, which avoids a round trip through
            // Euler angles. Curves for X, Y and Z of one object hold the same rotation, so putting
            // it back three times does no harm.
            entry.rotation = object->GetTransform().LocalRotation();
        } else {
            entry.value = ReadProperty(*object, _curves[i].property);
        }
    }
}

void AnimationClip::ApplyRestPose(GameObject& root, const ClipRestPose& pose) const {
    // A pose that was never captured has no entries, so nothing is put back.
    const std::size_t count = std::min(pose.entries.size(), _curves.size());
    for (std::size_t i = 0; i < count; ++i) {
        const ClipRestPose::Entry& entry = pose.entries[i];
        // The path is looked up again instead of keeping a pointer from the capture, since the
        // object may have gone in the meantime.
        GameObject* object = entry.found ? FindPath(root, _curves[i].path) : nullptr;
        if (object == nullptr) {
            continue;
        }
        const AnimatedProperty property = _curves[i].property;
        if (IsRotation(property)) {
            object->GetTransform().SetLocalRotation(entry.rotation);
        } else if (property == AnimatedProperty::Active) {
            object->SetActive(entry.value > 0.5f);
        } else if (property <= AnimatedProperty::LocalScaleZ) {
            // Weight 1 moves the property the whole way, which turns the blending helper into a
            // plain set.
            ApplyVectorComponent(*object, property, entry.value, 1.0f);
        } else if (property == AnimatedProperty::FillAmount) {
            if (FillAnimated* fill = Animated<FillAnimated>(*object)) {
                fill->SetAnimatedFill(entry.value);
            }
        } else {
            ApplyColor(*object, property, entry.value, 1.0f);
        }
    }
}

}  // namespace platform
