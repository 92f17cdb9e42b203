/*
 * Drives a ClipPlayback from a shared, read-only controller. The controller holds states and
 * transitions, while the animator holds what changes: parameter values, current state index and
 * playback. Setters and getters go through Find, which checks name and type; Advance then tests
 * transitions against those values, enters at most one new state and steps its clip. Content can
 * write the controller field directly, so entry points that change or use the values call
 * AdoptController first.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <utility>

namespace platform {
namespace {

const char* TypeText(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

// Reads the value slot the mode implies. Equals and NotEqual use intValue without looking at the
// type, which relies on the controller having refused those modes for other types. Ints are
// compared as floats: an int of 3 is Greater than a threshold of 2.5.
bool Test(const AnimatorCondition& condition, const AnimatorParameter& value) {
    switch (condition.mode) {
    case ConditionMode::If:
        return value.boolValue;
    case ConditionMode::IfNot:
        return !value.boolValue;
    case ConditionMode::Greater:
        return value.type == AnimatorParameterType::Int ? static_cast<float>(value.intValue) > condition.threshold
                                                         : value.floatValue > condition.threshold;
    case ConditionMode::Less:
        return value.type == AnimatorParameterType::Int ? static_cast<float>(value.intValue) < condition.threshold
                                                         : value.floatValue < condition.threshold;
    case ConditionMode::Equals:
        return static_cast<float>(value.intValue) == condition.threshold;
    case ConditionMode::NotEqual:
        return static_cast<float>(value.intValue) != condition.threshold;
    }
    return false;
}

}  // namespace

void Animator::Describe(TypeSchema<Animator>& schema) {
    schema.Field("_controller", &Animator::_controller).Field("_speed", &Animator::_speed);
}

// Starts over even when given the controller it already has: values return to their starting ones
// and the state is dropped. On an inactive animator no state is entered here; OnEnable does it
// later.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _values = _controller ? _controller->Parameters() : std::vector<AnimatorParameter>{};
    _valuesOf = _controller.get();
    _state = -1;
    _playback = {};
    if (_controller && IsActiveAndEnabled()) {
        Enter(_controller->DefaultState());
    }
}

void Animator::AdoptController() {
    // Comparing addresses detects a controller that was written into the field without
    // SetController. When it is unchanged, the values set so far are kept, which is how they
    // survive disabling and enabling.
    if (_valuesOf != _controller.get()) {
        _values = _controller ? _controller->Parameters() : std::vector<AnimatorParameter>{};
        _valuesOf = _controller.get();
    }
}

// The const getters cannot copy the parameters, so until they are adopted this returns the
// controller's own list.
const std::vector<AnimatorParameter>& Animator::Values() const {
    // Before its first use an authored animator reads its controller's starting values.
    return _valuesOf == _controller.get() || !_controller ? _values : _controller->Parameters();
}

AnimatorParameter* Animator::Find(std::string_view name, AnimatorParameterType type) {
    // Adopting first is what makes the const_cast below valid: Values then returns this animator's
    // own _values and not the shared controller's constant list, which a setter must not write to.
    AdoptController();
    return const_cast<AnimatorParameter*>(std::as_const(*this).Find(name, type));
}

const AnimatorParameter* Animator::Find(std::string_view name, AnimatorParameterType type) const {
    for (const AnimatorParameter& value : Values()) {
        if (value.name == name) {
            // Names are unique within a controller, so the first match settles the search and a
            // wrong type ends it.
            if (value.type == type) {
                return &value;
            }
            LogWarning("Animator on '{}': parameter '{}' is a {}, not a {}",
                       HasGameObject() ? GetGameObject().Name() : "", name, TypeText(value.type), TypeText(type));
            return nullptr;
        }
    }
    LogWarning("Animator on '{}': parameter '{}' does not exist", HasGameObject() ? GetGameObject().Name() : "",
               name);
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (AnimatorParameter* parameter = Find(name, AnimatorParameterType::Bool)) {
        parameter->boolValue = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const AnimatorParameter* parameter = Find(name, AnimatorParameterType::Bool);
    return parameter != nullptr && parameter->boolValue;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (AnimatorParameter* parameter = Find(name, AnimatorParameterType::Float)) {
        parameter->floatValue = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const AnimatorParameter* parameter = Find(name, AnimatorParameterType::Float);
    return parameter != nullptr ? parameter->floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (AnimatorParameter* parameter = Find(name, AnimatorParameterType::Int)) {
        parameter->intValue = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    const AnimatorParameter* parameter = Find(name, AnimatorParameterType::Int);
    return parameter != nullptr ? parameter->intValue : 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (AnimatorParameter* parameter = Find(name, AnimatorParameterType::Trigger)) {
        // Triggers are kept in boolValue, so a condition with mode If tests them like a bool.
        parameter->boolValue = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (AnimatorParameter* parameter = Find(name, AnimatorParameterType::Trigger)) {
        parameter->boolValue = false;
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const AnimatorParameter* parameter = Find(name, AnimatorParameterType::Trigger);
    return parameter != nullptr && parameter->boolValue;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    AdoptController();
    const int state = _controller ? _controller->FindState(stateName) : -1;
    if (state < 0) {
        LogWarning("Animator on '{}': no state '{}' to play", HasGameObject() ? GetGameObject().Name() : "",
                   stateName);
        return;
    }
    // Conditions and exit times are not consulted, and playing the current state starts it again.
    // A normalizedTime of 0.5 on a 2 second clip begins at 1 second.
    Enter(state, normalizedTime);
}

std::string_view Animator::CurrentStateName() const {
    if (!_controller || _state < 0) {
        return {};
    }
    return _controller->States()[static_cast<std::size_t>(_state)].name;
}

void Animator::OnEnable() {
    AdoptController();
    if (_controller) {
        Enter(_controller->DefaultState());
    }
}

void Animator::OnDisable() {
    // The state is left for good: enabling enters the default state afresh.
    if (HasGameObject()) {
        _playback.PutBackIfCutShort(GetGameObject());
    }
}

void Animator::Update() { Advance(Time::DeltaTime()); }

void Animator::Advance(float seconds) {
    AdoptController();
    if (!_controller || _state < 0 || !HasGameObject()) {
        return;
    }
    // The transition comes before the speed is read, so this step already plays the new state at
    // its own speed.
    TakeTransition();
    const float stateSpeed = _controller->States()[static_cast<std::size_t>(_state)].speed;
    // Taken after TakeTransition, whose Enter raises the counter; taken earlier, it would make the
    // check below fail on a step that changed state.
    const unsigned changes = _stateChanges;
    // The speeds multiply: 0.02 seconds at animator speed 2 and state speed 0.5 advance the clip
    // by 0.02. The callback turns false once an event has entered a state or ended the animator.
    _playback.Step(GetGameObject(), static_cast<double>(seconds) * _speed * stateSpeed, 1.0f,
                   [this, changes] { return IsAlive() && _stateChanges == changes; });
}

void Animator::TakeTransition() {
    for (const AnimatorTransition& transition : _controller->Transitions()) {
        if (transition.from != AnimatorTransition::AnyState && transition.from != _state) {
            continue;
        }
        // Without this, an any-state transition whose condition stays true would enter its target
        // again on every Advance and hold the clip at its start.
        if (transition.from == AnimatorTransition::AnyState && transition.to == _state &&
            !transition.canTransitionToSelf) {
            continue;
        }
        if (!Holds(transition)) {
            continue;
        }
        // Triggers are cleared only once the whole transition holds. One that is set while another
        // condition fails stays set for a later Advance.
        for (const AnimatorCondition& condition : transition.conditions) {
            AnimatorParameter& value = _values[static_cast<std::size_t>(condition.parameterIndex)];
            if (value.type == AnimatorParameterType::Trigger) {
                value.boolValue = false;
            }
        }
        Enter(transition.to);
        // Stopping at the first match means a chain from A over B to C takes two calls, even when
        // both transitions hold.
        return;
    }
}

bool Animator::Holds(const AnimatorTransition& transition) const {
    // Exit time is counted in clip lengths: 0.75 on a 2 second clip holds from 1.5 seconds on.
    // With neither exit time nor conditions, a transition holds at once.
    if (transition.exitTime && _playback.NormalizedTime() < *transition.exitTime) {
        return false;
    }
    for (const AnimatorCondition& condition : transition.conditions) {
        if (!Test(condition, _values[static_cast<std::size_t>(condition.parameterIndex)])) {
            return false;
        }
    }
    return true;
}

void Animator::Enter(int state, double normalizedTime) {
    // SetController and OnEnable pass the default state unchecked, so a negative index must be
    // harmless here; the current state then stays as it is.
    if (state < 0) {
        return;
    }
    _state = state;
    const AnimatorState& authored = _controller->States()[static_cast<std::size_t>(state)];
    _playback.Reset(authored.clip);
    // Converts clip lengths to seconds: 0.25 of a 2 second clip starts at 0.5. A state without a
    // clip has length 0 and starts at 0.
    const double length = authored.clip ? authored.clip->Length() : 0.0;
    _playback.Restart(normalizedTime * length);
    // Counts entries rather than comparing states, so an event that enters the same state again is
    // noticed too.
    ++_stateChanges;
}

}  // namespace platform
