#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/content/TypeSchema.h"
#include "platform/math/MathTypes.h"

#include <memory>
#include <string>
#include <vector>

// The authored form of clips and animator controllers: plain descriptions
// that content writes as objects of fields and that are turned into the
// immutable run-time clip and controller once, when the content file is
// prepared. Every build then shares the one result.
namespace platform {

// The argument an animation event passes: none, a bool, an int, a float or a
// string, told apart by its JSON kind (a whole number is an int, which a
// method taking a float also accepts).
struct AuthoredEventArgument {
    EventArgument value;
};

// A curve of a clip: the property it drives on the object at `path` (child
// names joined by '/', empty for the animated object), as [time, value] keys.
struct AuthoredCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    std::vector<Vector2> keys;

    static void Describe(TypeSchema<AuthoredCurve>& schema);
};

// A method called by name on the animated object's components at a clip time.
struct AuthoredClipEvent {
    float time = 0.0f;
    std::string method;
    AuthoredEventArgument argument;

    static void Describe(TypeSchema<AuthoredClipEvent>& schema);
};

struct AuthoredClip {
    std::string name;
    float length = 0.0f;
    bool looping = false;
    std::vector<AuthoredCurve> curves;
    std::vector<AuthoredClipEvent> events;

    static void Describe(TypeSchema<AuthoredClip>& schema);

    // True when nothing was authored but maybe a name: a state holding it only waits.
    bool IsBlank() const { return length <= 0.0f && curves.empty() && events.empty(); }
    // Throws std::invalid_argument, naming the clip, for an event without a method.
    std::shared_ptr<const AnimationClip> Build() const;
};

// A parameter with its starting value; only the value of its type is read.
struct AuthoredParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool boolValue = false;
    float floatValue = 0.0f;
    int intValue = 0;

    static void Describe(TypeSchema<AuthoredParameter>& schema);
};

struct AuthoredCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;

    static void Describe(TypeSchema<AuthoredCondition>& schema);
};

// A state and its clip; a blank clip makes a state that only waits. A clip
// without a name takes the state's.
struct AuthoredState {
    std::string name;
    AuthoredClip clip;
    float speed = 1.0f;

    static void Describe(TypeSchema<AuthoredState>& schema);
};

// A transition; an empty `from` leaves any state. With hasExitTime it waits
// until the source state has played exitTime clip lengths.
struct AuthoredTransition {
    std::string from;
    std::string to;
    std::vector<AuthoredCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    bool canTransitionToSelf = false;

    static void Describe(TypeSchema<AuthoredTransition>& schema);
};

// A whole state machine. An empty defaultState keeps the first state.
struct AuthoredController {
    std::vector<AuthoredParameter> parameters;
    std::vector<AuthoredState> states;
    std::vector<AuthoredTransition> transitions;
    std::string defaultState;

    static void Describe(TypeSchema<AuthoredController>& schema);

    // The controller's own authoring errors (unknown states or parameters, a
    // condition that does not fit its parameter) throw std::invalid_argument.
    std::shared_ptr<const AnimatorController> Build() const;
};

}  // namespace platform
