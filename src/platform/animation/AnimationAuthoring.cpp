/*
 * Turns the authored descriptions of clips and controllers into their run-time objects, and names
 * the fields that content may write for each. The Describe methods bind a field name to a member.
 * AuthoredController::Build then drives the rest: it converts parameters, builds a clip for each
 * state that has one through AuthoredClip::Build, and adds transitions last. The builds are const
 * and make a new object on each call, so sharing one result is up to the caller. An exception on
 * the way abandons the half-built object.
 */
#include "platform/animation/AnimationAuthoring.h"

#include "platform/animation/AnimationCodecs.h"
#include "platform/content/ContentJson.h"

#include <stdexcept>
#include <utility>

namespace platform {

void AuthoredCurve::Describe(TypeSchema<AuthoredCurve>& schema) {
    schema.Field("path", &AuthoredCurve::path)
        .Field("property", &AuthoredCurve::property)
        .Field("keys", &AuthoredCurve::keys);
}

void AuthoredClipEvent::Describe(TypeSchema<AuthoredClipEvent>& schema) {
    schema.Field("time", &AuthoredClipEvent::time)
        .Field("method", &AuthoredClipEvent::method)
        .Field("argument", &AuthoredClipEvent::argument);
}

void AuthoredClip::Describe(TypeSchema<AuthoredClip>& schema) {
    schema.Field("name", &AuthoredClip::name)
        .Field("length", &AuthoredClip::length)
        .Field("looping", &AuthoredClip::looping)
        .Field("curves", &AuthoredClip::curves)
        .Field("events", &AuthoredClip::events);
}

std::shared_ptr<const AnimationClip> AuthoredClip::Build() const {
    // The length goes in first because AddEvent clamps against it: in a clip of length 1, an event
    // authored at 1.4 lands at 1.0.
    auto clip = std::make_shared<AnimationClip>(name, length, looping);
    for (const AuthoredCurve& authored : curves) {
        AnimationCurve curve;
        for (const Vector2& key : authored.keys) {
            // A key is a Vector2 with the time in x and the value in y, so [0.5, 3] means value 3
            // at half a second.
            curve.AddKey(key.x, key.y);
        }
        clip->AddCurve(authored.path, authored.property, std::move(curve));
    }
    for (const AuthoredClipEvent& event : events) {
        if (event.method.empty()) {
            throw std::invalid_argument("an event of clip " + Quoted(name) +
                                        " names no method; give it the \"method\" to call");
        }
        clip->AddEvent(event.time, event.method, event.argument.value);
    }
    return clip;
}

void AuthoredParameter::Describe(TypeSchema<AuthoredParameter>& schema) {
    schema.Field("name", &AuthoredParameter::name)
        .Field("type", &AuthoredParameter::type)
        .Field("boolValue", &AuthoredParameter::boolValue)
        .Field("floatValue", &AuthoredParameter::floatValue)
        .Field("intValue", &AuthoredParameter::intValue);
}

void AuthoredCondition::Describe(TypeSchema<AuthoredCondition>& schema) {
    schema.Field("parameter", &AuthoredCondition::parameter)
        .Field("mode", &AuthoredCondition::mode)
        .Field("threshold", &AuthoredCondition::threshold);
}

void AuthoredState::Describe(TypeSchema<AuthoredState>& schema) {
    schema.Field("name", &AuthoredState::name).Field("clip", &AuthoredState::clip).Field("speed", &AuthoredState::speed);
}

void AuthoredTransition::Describe(TypeSchema<AuthoredTransition>& schema) {
    schema.Field("from", &AuthoredTransition::from)
        .Field("to", &AuthoredTransition::to)
        .Field("conditions", &AuthoredTransition::conditions)
        .Field("hasExitTime", &AuthoredTransition::hasExitTime)
        .Field("exitTime", &AuthoredTransition::exitTime)
        .Field("canTransitionToSelf", &AuthoredTransition::canTransitionToSelf);
}

void AuthoredController::Describe(TypeSchema<AuthoredController>& schema) {
    schema.Field("parameters", &AuthoredController::parameters)
        .Field("states", &AuthoredController::states)
        .Field("transitions", &AuthoredController::transitions)
        .Field("defaultState", &AuthoredController::defaultState);
}

namespace {

// Copies the float and int values whatever the type, but lets boolValue through only for a Bool:
// true authored on an Int parameter starts as false.
AnimatorParameter ToParameter(const AuthoredParameter& authored) {
    AnimatorParameter parameter;
    parameter.name = authored.name;
    parameter.type = authored.type;
    parameter.boolValue = authored.type == AnimatorParameterType::Bool && authored.boolValue;
    parameter.floatValue = authored.floatValue;
    parameter.intValue = authored.intValue;
    return parameter;
}

std::vector<AnimatorCondition> ToConditions(const std::vector<AuthoredCondition>& authored) {
    std::vector<AnimatorCondition> conditions;
    conditions.reserve(authored.size());
    for (const AuthoredCondition& condition : authored) {
        // The braces fill the condition by position, so parameter, mode and threshold have to stay
        // in this order.
        conditions.push_back({condition.parameter, condition.mode, condition.threshold});
    }
    return conditions;
}

// Returns null for a state that only waits. The blank test comes first, so a clip with nothing but
// a name also gives null.
std::shared_ptr<const AnimationClip> StateClip(const AuthoredState& state) {
    if (state.clip.IsBlank()) {
        return nullptr;
    }
    if (!state.clip.name.empty()) {
        return state.clip.Build();
    }
    // The authored state is const, so the name is filled in on a copy. It also reaches the error
    // text of Build, which would otherwise quote an empty clip name.
    AuthoredClip named = state.clip;
    named.name = state.name;
    return named.Build();
}

}  // namespace

std::shared_ptr<const AnimatorController> AuthoredController::Build() const {
    auto controller = std::make_shared<AnimatorController>();
    // Parameters and states go in before the default state and the transitions, which refer to
    // them by name.
    for (const AuthoredParameter& parameter : parameters) {
        controller->AddParameter(ToParameter(parameter));
    }
    for (const AuthoredState& state : states) {
        controller->AddState(state.name, StateClip(state), state.speed);
    }
    if (!defaultState.empty()) {
        controller->SetDefaultState(defaultState);
    }
    for (const AuthoredTransition& transition : transitions) {
        // The two kinds of transition read different fields: one from any state uses
        // canTransitionToSelf and ignores the exit time, while one from a named state does the
        // reverse.
        if (transition.from.empty()) {
            controller->AddAnyStateTransition(transition.to, ToConditions(transition.conditions),
                                              transition.canTransitionToSelf);
        } else {
            // The exit time counts only with hasExitTime set; without it the authored default of
            // 1.0 is passed as no exit time at all.
            controller->AddTransition(transition.from, transition.to, ToConditions(transition.conditions),
                                      transition.hasExitTime ? std::optional<float>(transition.exitTime)
                                                             : std::nullopt);
        }
    }
    return controller;
}

}  // namespace platform
