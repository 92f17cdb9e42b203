/*
 * Builds and checks the state machine that animators run. Parameters and states are added first,
 * since transitions name them and are resolved to indices as they are added; an unknown name, a
 * duplicate or a condition that does not suit its parameter's type throws std::invalid_argument.
 * The transition list is kept in the order it is to be tried, so an animator can take the first
 * that holds.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

namespace platform {
namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Animator's Test relies on this table. It reads intValue for Equals and NotEqual, so letting a
// float through would compare the wrong slot. A trigger takes only If, so a transition testing one
// fires only while it is set.
bool Fits(ConditionMode mode, AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Bool:
        return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case AnimatorParameterType::Trigger:
        return mode == ConditionMode::If;
    case AnimatorParameterType::Float:
        return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    case AnimatorParameterType::Int:
        return mode == ConditionMode::Greater || mode == ConditionMode::Less ||
               mode == ConditionMode::Equals || mode == ConditionMode::NotEqual;
    }
    return false;
}

}  // namespace

void AnimatorController::AddParameter(AnimatorParameter parameter) {
    // Checked before the push, so a refused parameter leaves the list unchanged. Uniqueness lets a
    // lookup stop at the first match.
    if (parameter.name.empty() || FindParameter(parameter.name) >= 0) {
        throw std::invalid_argument("animator parameter " + Quoted(parameter.name) +
                                    " is empty or declared twice; give each parameter one unique name");
    }
    _parameters.push_back(std::move(parameter));
}

void AnimatorController::AddBool(std::string name, bool value) {
    // The last three values are the bool, float and int slots; each Add function fills the one its
    // type uses and leaves the others at zero or false.
    AddParameter({std::move(name), AnimatorParameterType::Bool, value, 0.0f, 0});
}

void AnimatorController::AddFloat(std::string name, float value) {
    AddParameter({std::move(name), AnimatorParameterType::Float, false, value, 0});
}

void AnimatorController::AddInteger(std::string name, int value) {
    AddParameter({std::move(name), AnimatorParameterType::Int, false, 0.0f, value});
}

void AnimatorController::AddTrigger(std::string name) {
    AddParameter({std::move(name), AnimatorParameterType::Trigger, false, 0.0f, 0});
}

void AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    if (name.empty() || FindState(name) >= 0) {
        throw std::invalid_argument("animator state " + Quoted(name) +
                                    " is empty or declared twice; give each state one unique name");
    }
    _states.push_back({std::move(name), std::move(clip), speed});
    // The first state added becomes the default, at index 0, unless SetDefaultState has chosen
    // one.
    if (_defaultState < 0) {
        _defaultState = 0;
    }
}

void AnimatorController::SetDefaultState(std::string_view name) { _defaultState = RequireState(name, "default"); }

void AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                       std::vector<AnimatorCondition> conditions, std::optional<float> exitTime) {
    // Braced initialisers run left to right, so a bad source is reported before a bad target. The
    // final false has no effect here, because Animator reads that flag only for any-state
    // transitions.
    Add({RequireState(from, "source"), RequireState(to, "target"), std::move(conditions), exitTime, false});
}

void AnimatorController::AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions,
                                               bool canTransitionToSelf) {
    // No exit time is passed, so these transitions depend on their conditions alone and can
    // interrupt a clip at any point.
    Add({AnimatorTransition::AnyState, RequireState(to, "target"), std::move(conditions), std::nullopt,
         canTransitionToSelf});
}

void AnimatorController::Add(AnimatorTransition transition) {
    // All conditions are resolved before the list is touched, so one that throws leaves the
    // transitions as they were.
    for (AnimatorCondition& condition : transition.conditions) {
        Resolve(condition);
    }
    // Any-state transitions are tried before a state's own, so they sit in
    // front; authored order holds within each group.
    if (transition.from == AnimatorTransition::AnyState) {
        // With any-state A and own B in the list, adding any-state C gives A, C, B. If there are
        // no own transitions, firstOwn is the end and this appends.
        const auto firstOwn = std::find_if(_transitions.begin(), _transitions.end(), [](const auto& t) {
            return t.from != AnimatorTransition::AnyState;
        });
        _transitions.insert(firstOwn, std::move(transition));
    } else {
        _transitions.push_back(std::move(transition));
    }
}

// Turns the -1 of FindState into an exception, so the indices stored in transitions and the
// default state refer to existing states. The role appears in the message, telling a bad source
// from a bad target.
int AnimatorController::RequireState(std::string_view name, std::string_view role) const {
    const int index = FindState(name);
    if (index < 0) {
        throw std::invalid_argument("animator " + std::string(role) + " state " + Quoted(name) +
                                    " does not exist; add the state before using it");
    }
    return index;
}

void AnimatorController::Resolve(AnimatorCondition& condition) const {
    const int index = FindParameter(condition.parameter);
    if (index < 0) {
        throw std::invalid_argument("animator condition uses unknown parameter " + Quoted(condition.parameter) +
                                    "; declare the parameter first");
    }
    // Tested after the lookup, because the type is read through the index and -1 would be out of
    // bounds.
    if (!Fits(condition.mode, _parameters[index].type)) {
        throw std::invalid_argument("animator condition on " + Quoted(condition.parameter) +
                                    " tests it in a way its type does not allow (bools: If/IfNot, triggers: "
                                    "If, floats: Greater/Less, ints: Greater/Less/Equals/NotEqual)");
    }
    // Animators copy the parameter list in order and use this index on their copy, which spares a
    // name search on each test. Parameters are appended at the end, so later additions do not
    // shift it.
    condition.parameterIndex = index;
}

// A linear search by exact name; -1 means not found, and callers test for a negative result.
int AnimatorController::FindState(std::string_view name) const {
    const auto found = std::find_if(_states.begin(), _states.end(), [&](const auto& s) { return s.name == name; });
    return found != _states.end() ? static_cast<int>(found - _states.begin()) : -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    const auto found =
        std::find_if(_parameters.begin(), _parameters.end(), [&](const auto& p) { return p.name == name; });
    return found != _parameters.end() ? static_cast<int>(found - _parameters.begin()) : -1;
}

}  // namespace platform
