#pragma once

#include "platform/animation/AnimationClip.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

// A named input of a state machine with its starting value.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool boolValue = false;  // Bool and Trigger
    float floatValue = 0.0f;
    int intValue = 0;
};

// How a condition tests its parameter. If/IfNot test a bool (If also a
// trigger, which the transition then consumes); Greater/Less test a float
// or an int against the threshold; Equals/NotEqual test an int.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
    int parameterIndex = -1;  // filled in when the controller takes the transition
};

// A state of the machine: the clip it plays and how fast.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be empty: a state that only waits
    float speed = 1.0f;
};

// A move from one state (or from any state) to another, taken when every
// condition holds and, with an exit time, once the source state has played
// that many clip lengths.
struct AnimatorTransition {
    static constexpr int AnyState = -1;

    int from = AnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    // Any-state transitions into the state already playing restart it only
    // when this is set.
    bool canTransitionToSelf = false;
};

// An authored state machine: parameters, states with clips and the
// transitions between them. One controller is shared by every animator
// that runs it; each animator keeps its own parameter values and state.
// Authoring mistakes (unknown names, a condition that does not fit its
// parameter's type) throw at the call that makes them.
class AnimatorController {
public:
    void AddParameter(AnimatorParameter parameter);
    void AddBool(std::string name, bool value = false);
    void AddFloat(std::string name, float value = 0.0f);
    void AddInteger(std::string name, int value = 0);
    void AddTrigger(std::string name);

    // The first state added is the default state until another is chosen.
    void AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    void SetDefaultState(std::string_view name);

    void AddTransition(std::string_view from, std::string_view to, std::vector<AnimatorCondition> conditions,
                       std::optional<float> exitTime = std::nullopt);
    void AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions,
                               bool canTransitionToSelf = false);

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorState>& States() const { return _states; }
    // Any-state transitions first, then each state's own, each in authored order.
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    int DefaultState() const { return _defaultState; }
    // Index of the named state or parameter; -1 when there is none.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

private:
    void Add(AnimatorTransition transition);
    int RequireState(std::string_view name, std::string_view role) const;
    void Resolve(AnimatorCondition& condition) const;

    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    int _defaultState = -1;
};

}  // namespace platform
