/*
 * Turns the JSON call list of an authored event into a recipe that can fill an event in every
 * build. Decoding resolves each call's target to a component slot and a method pointer and reports
 * problems through the DecodeContext. Assign later looks the slots up in the BuildContext tables
 * and adds the calls in authored order. One bad call fails the whole event, but the calls after it
 * are still decoded so their errors are found too.
 */
#include "platform/content/ObjectCodecs.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {
namespace {

// An argument as authored: a value, or the slot of an object (or none for null).
struct ObjectArgument {
    // Empty for an authored null, which becomes an empty handle. A reference that fails to resolve
    // never gets this far.
    std::optional<std::size_t> slot;
};
using ArgumentRecipe = std::variant<std::monostate, bool, int, float, std::string, ObjectArgument>;

struct CallRecipe {
    std::size_t component = 0;
    // Borrowed, not owned: it must stay valid for as long as the recipe can be assigned.
    const MethodInfo* method = nullptr;
    ArgumentRecipe argument;
};

class EventRecipe final : public Recipe<AuthoredEvent> {
public:
    explicit EventRecipe(std::vector<CallRecipe> calls) : _calls(std::move(calls)) {}

    void Assign(AuthoredEvent& target, const BuildContext& context) const override {
        // Starting from an empty event makes a repeated Assign replace the calls instead of
        // appending to them.
        target = AuthoredEvent{};
        for (const CallRecipe& call : _calls) {
            target.AddCall({Handle<Component>(context.components[call.component]), call.method,
                            Argument(call.argument, context)});
        }
    }

private:
    static EventArgument Argument(const ArgumentRecipe& argument, const BuildContext& context) {
        return std::visit(
            [&](const auto& value) -> EventArgument {
                using V = std::decay_t<decltype(value)>;
                // A slot means something only within one build, so it is looked up here. The other
                // alternatives, monostate included, are EventArgument alternatives already and
                // pass through unchanged.
                if constexpr (std::is_same_v<V, ObjectArgument>) {
                    return value.slot ? Handle<GameObject>(context.objects[*value.slot]) : Handle<GameObject>{};
                } else {
                    return value;
                }
            },
            argument);
    }

    std::vector<CallRecipe> _calls;
};

// Reuses the field codec of X, then runs its recipe at once against an empty BuildContext to get
// the plain value. This suits only an X whose recipe never reads the build tables.
template <class X>
std::optional<ArgumentRecipe> DecodeValue(const Json& json, DecodeContext& context) {
    auto recipe = Codec<X>::Decode(json, context);
    if (recipe == nullptr) {
        return std::nullopt;
    }
    X value{};
    recipe->Assign(value, {});
    return ArgumentRecipe(std::move(value));
}

std::optional<ArgumentRecipe> DecodeArgument(const Json* json, const MethodInfo& method, DecodeContext& context) {
    // An explicit null counts as no argument. The result is then a filled optional holding
    // monostate, whereas nullopt means an error.
    if (method.argument == ArgumentKind::None) {
        if (json != nullptr && !json->is_null()) {
            context.Error("method \"" + method.name + "\" takes no argument, got " + JsonSnippet(*json));
            return std::nullopt;
        }
        return ArgumentRecipe{};
    }
    if (json == nullptr) {
        context.Error("method \"" + method.name + "\" takes " + std::string(ArgumentKindName(method.argument)) +
                      "; add an \"argument\"");
        return std::nullopt;
    }
    switch (method.argument) {
        case ArgumentKind::Bool: return DecodeValue<bool>(*json, context);
        case ArgumentKind::Int: return DecodeValue<int>(*json, context);
        case ArgumentKind::Float: return DecodeValue<float>(*json, context);
        case ArgumentKind::String: return DecodeValue<std::string>(*json, context);
        case ArgumentKind::Object: {
            if (json->is_null()) {
                return ArgumentRecipe(ObjectArgument{});
            }
            const auto slot = context.ResolveObject(*json);
            return slot ? std::optional(ArgumentRecipe(ObjectArgument{slot})) : std::nullopt;
        }
        case ArgumentKind::None: break;
    }
    return std::nullopt;
}

// Keys are indexed only after contains has found them. An extra key fails the check, so a misspelt
// "argument" is reported rather than ignored.
bool IsCallShaped(const Json& json) {
    if (!json.is_object() || !json.contains("target") || !json.contains("method") || !json["method"].is_string()) {
        return false;
    }
    for (const auto& item : json.items()) {
        if (item.key() != "target" && item.key() != "method" && item.key() != "argument") {
            return false;
        }
    }
    return true;
}

std::optional<CallRecipe> DecodeCall(const Json& json, DecodeContext& context) {
    if (!context.Expect(IsCallShaped(json), "a call {\"target\", \"method\", \"argument\"?}", json)) {
        return std::nullopt;
    }
    std::optional<DecodeContext::MethodTarget> target;
    {
        // The block ends this scope before "argument" is entered; otherwise the pointer would read
        // .../target/argument.
        const auto scope = context.Enter("target");
        target = context.ResolveMethod(json["target"], json["method"].get<std::string>());
    }
    if (!target) {
        return std::nullopt;
    }
    const Json* argument = json.contains("argument") ? &json["argument"] : nullptr;
    // Entered even when the key is absent, so a missing argument of call 0 is reported at
    // .../0/argument.
    const auto scope = context.Enter("argument");
    auto decoded = DecodeArgument(argument, *target->method, context);
    if (!decoded) {
        return std::nullopt;
    }
    return CallRecipe{target->component, target->method, std::move(*decoded)};
}

}  // namespace

// Null and an empty array both give an event without calls; a null result means failure.
std::unique_ptr<Recipe<AuthoredEvent>> Codec<AuthoredEvent>::Decode(const Json& json, DecodeContext& context) {
    if (json.is_null()) {
        return std::make_unique<EventRecipe>(std::vector<CallRecipe>{});
    }
    if (!context.Expect(json.is_array(), "an array of calls", json)) {
        return nullptr;
    }
    std::vector<CallRecipe> calls;
    bool ok = true;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto scope = context.Enter(i);
        auto call = DecodeCall(json[i], context);
        // DecodeCall has already run on its own line, so a false `ok` skips nothing: with calls 0
        // and 2 bad, both are reported.
        ok = ok && call.has_value();
        if (call) {
            calls.push_back(std::move(*call));
        }
    }
    return ok ? std::make_unique<EventRecipe>(std::move(calls)) : nullptr;
}

}  // namespace platform
