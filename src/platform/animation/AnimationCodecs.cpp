/*
 * Turns content JSON into run-time animation objects. Clips and controllers share one path: the
 * authored struct is decoded first, its Build makes the shared object, and the result is wrapped
 * in a constant recipe. Event arguments skip that path and are chosen from the JSON kind directly.
 * A null recipe means failure, with the reason left in the DecodeContext.
 */
#include "platform/animation/AnimationCodecs.h"

#include "platform/animation/AnimationAuthoring.h"
#include "platform/content/ContainerCodecs.h"

#include <exception>
#include <limits>
#include <utility>

namespace platform {
namespace {

// Decodes an authored description with the content layer's own struct codec
// (so unknown fields, wrong kinds and enum names are reported as everywhere
// else), then builds the run-time object from it. Building errors are
// reported at the field.
template <class Authored, class Built>
std::unique_ptr<Recipe<Built>> DecodeAndBuild(const Json& json, DecodeContext& context) {
    // A null recipe means the decode already failed, so there is nothing to build.
    auto recipe = Codec<Authored>::Decode(json, context);
    if (recipe == nullptr) {
        return nullptr;
    }
    Authored authored{};
    recipe->Assign(authored, BuildContext{});
    // Build reports authoring mistakes by throwing. Catching them here turns them into a content
    // error instead of letting them escape the loader.
    try {
        return MakeConstant<Built>(authored.Build());
    } catch (const std::exception& error) {
        context.Error(error.what());
        return nullptr;
    }
}

}  // namespace

std::unique_ptr<Recipe<AuthoredEventArgument>> Codec<AuthoredEventArgument>::Decode(const Json& json,
                                                                                   DecodeContext& context) {
    AuthoredEventArgument argument;
    if (json.is_null()) {
        return MakeConstant(argument);
    }
    if (json.is_boolean()) {
        argument.value = json.get<bool>();
    } else if (json.is_number_integer()) {
        // The unsigned case is tested apart because 18446744073709551615 read as int64 would come
        // out as -1 and pass the range check. 2147483647 fits; 2147483648 is refused.
        const bool fits = json.is_number_unsigned()
                              ? json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                              : std::in_range<int>(json.get<std::int64_t>());
        if (!fits) {
            context.Error("integer " + json.dump() + " is out of range");
            return nullptr;
        }
        argument.value = json.get<int>();
    } else if (json.is_number()) {
        argument.value = json.get<float>();
    } else if (json.is_string()) {
        argument.value = json.get<std::string>();
    } else {
        context.Expect(false, "null, true or false, a number or a string", json);
        return nullptr;
    }
    return MakeConstant(std::move(argument));
}

std::unique_ptr<Recipe<std::shared_ptr<const AnimationClip>>> Codec<std::shared_ptr<const AnimationClip>>::Decode(
    const Json& json, DecodeContext& context) {
    return DecodeAndBuild<AuthoredClip, std::shared_ptr<const AnimationClip>>(json, context);
}

std::unique_ptr<Recipe<std::shared_ptr<const AnimatorController>>>
Codec<std::shared_ptr<const AnimatorController>>::Decode(const Json& json, DecodeContext& context) {
    // Null is a valid "no controller" here and has to be caught before the struct decode; the clip
    // codec has no such case.
    if (json.is_null()) {
        return MakeConstant(std::shared_ptr<const AnimatorController>{});
    }
    return DecodeAndBuild<AuthoredController, std::shared_ptr<const AnimatorController>>(json, context);
}

}  // namespace platform
