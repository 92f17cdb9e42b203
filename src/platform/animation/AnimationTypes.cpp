/*
 * Connects animation to the content system in two ways. At start-up it registers enums, authored
 * structs and components under the names content uses for them. It also installs the receiver for
 * animation events, which looks up the called method in the type registry for the object's
 * components, fits the event's argument to the method's declared kind and invokes it. A call that
 * cannot be made is logged, and the event goes on to the next component.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationAuthoring.h"
#include "platform/animation/AnimationCodecs.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/content/ContainerCodecs.h"
#include "platform/content/SchemaRegistry.h"
#include "platform/content/TypeRegistration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/ScratchList.h"
#include "platform/core/Log.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace platform {
namespace {

// The strings are what content spells, so renaming one breaks files that use it, while renaming an
// enumerator in code does not.
void RegisterEnums() {
    using P = AnimatedProperty;
    RegisterEnum<AnimatedProperty>(
        "AnimatedProperty",
        {{"LocalPositionX", P::LocalPositionX}, {"LocalPositionY", P::LocalPositionY},
         {"LocalPositionZ", P::LocalPositionZ}, {"LocalEulerX", P::LocalEulerX},
         {"LocalEulerY", P::LocalEulerY}, {"LocalEulerZ", P::LocalEulerZ},
         {"LocalScaleX", P::LocalScaleX}, {"LocalScaleY", P::LocalScaleY},
         {"LocalScaleZ", P::LocalScaleZ}, {"FillAmount", P::FillAmount},
         {"ColorR", P::ColorR}, {"ColorG", P::ColorG}, {"ColorB", P::ColorB}, {"ColorA", P::ColorA},
         {"Active", P::Active}});
    RegisterEnum<AnimatorParameterType>("AnimatorParameterType", {{"Bool", AnimatorParameterType::Bool},
                                                                  {"Float", AnimatorParameterType::Float},
                                                                  {"Int", AnimatorParameterType::Int},
                                                                  {"Trigger", AnimatorParameterType::Trigger}});
    RegisterEnum<ConditionMode>("ConditionMode",
                                {{"If", ConditionMode::If}, {"IfNot", ConditionMode::IfNot},
                                 {"Greater", ConditionMode::Greater}, {"Less", ConditionMode::Less},
                                 {"Equals", ConditionMode::Equals}, {"NotEqual", ConditionMode::NotEqual}});
}

// The content names differ from the C++ ones: AuthoredCurve, for example, is registered as
// AnimationCurveBinding.
void RegisterAuthoredForms() {
    RegisterPlainType<AuthoredCurve>("AnimationCurveBinding");
    RegisterPlainType<AuthoredClipEvent>("AnimationEvent");
    RegisterPlainType<AuthoredClip>("AnimationClip");
    RegisterPlainType<AuthoredParameter>("AnimatorParameter");
    RegisterPlainType<AuthoredCondition>("AnimatorCondition");
    RegisterPlainType<AuthoredState>("AnimatorState");
    RegisterPlainType<AuthoredTransition>("AnimatorTransition");
    RegisterPlainType<AuthoredController>("AnimatorController");
}

// The event's argument as the method takes it, or nothing when it does not
// fit; a whole number serves a method taking a float.
std::optional<EventArgument> Fit(const EventArgument& argument, ArgumentKind kind) {
    switch (kind) {
        // A method without a parameter accepts an event with any argument; the value is dropped.
        case ArgumentKind::None: return EventArgument{};
        case ArgumentKind::Bool:
            if (std::holds_alternative<bool>(argument)) return argument;
            break;
        case ArgumentKind::Int:
            if (std::holds_alternative<int>(argument)) return argument;
            break;
        case ArgumentKind::Float:
            if (std::holds_alternative<float>(argument)) return argument;
            // An authored 3 arrives as int and becomes 3.0f here. The reverse is refused: a float
            // does not serve an Int method, even when it is whole.
            if (const int* whole = std::get_if<int>(&argument)) return EventArgument(static_cast<float>(*whole));
            break;
        case ArgumentKind::String:
            if (std::holds_alternative<std::string>(argument)) return argument;
            break;
        case ArgumentKind::Object:
            // Events cannot carry scene objects, so a method taking one can be called only by an
            // event without an argument, and it receives an empty handle.
            if (std::holds_alternative<std::monostate>(argument)) return EventArgument(Handle<GameObject>{});
            break;
    }
    // Reached by each kind whose argument had the wrong type; the caller tells this apart from a
    // fitted empty argument, which is a value.
    return std::nullopt;
}

// Calls the method on the object's components that registered it. Handles,
// because a call may destroy components or the object itself.
void CallRegisteredMethods(GameObject& object, const std::string& method, const EventArgument& argument) {
    // The targets are collected before the first call, because a called method may add or remove
    // components and so disturb a loop over the object's own list.
    ScratchList<Handle<Component>> targets;
    for (const auto& component : object.Components()) {
        targets->emplace_back(component.get());
    }
    bool found = false;
    for (const Handle<Component>& target : *targets) {
        Component* component = target.get();
        // The handle gives null once an earlier call has destroyed the component. typeid on the
        // dereferenced pointer yields the concrete type, not Component, and that is the key for
        // the lookup.
        const TypeInfo* type = component != nullptr ? SchemaRegistry::Shared().Find(typeid(*component)) : nullptr;
        const MethodInfo* info = type != nullptr ? type->FindMethod(method) : nullptr;
        if (info == nullptr) {
            continue;
        }
        // Set before the argument is fitted, so a method that exists but takes another kind gets
        // the warning about its argument and not also the one about a missing method.
        found = true;
        const std::optional<EventArgument> fitted = Fit(argument, info->argument);
        if (!fitted) {
            LogWarning("Animation event '{}' on '{}': {}.{} takes {}; the event's argument does not fit",
                       method, object.Name(), type->Name(), method, ArgumentKindName(info->argument));
            continue;
        }
        info->invoke(*component, *fitted);
    }
    if (!found) {
        LogWarning("Animation event '{}' on '{}': no component has a method '{}' that content may call; "
                   "register it with schema.Method",
                   method, object.Name(), method);
    }
}

}  // namespace

void RegisterAnimationTypes() {
    RegisterEnums();
    RegisterAuthoredForms();
    RegisterComponentType<Animation>("Animation");
    RegisterComponentType<Animator>("Animator");
    // There is one receiver for the whole game, so this replaces whichever was installed before.
    AnimationEvents::SetReceiver(&CallRegisteredMethods);
}

}  // namespace platform
