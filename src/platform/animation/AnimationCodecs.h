#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/content/ObjectCodecs.h"

#include <memory>

// How clips and animator controllers read from content. Include this before
// describing a field of one of these kinds; the Describe functions of the
// animation components are defined out of line next to it for that reason.
namespace platform {

struct AuthoredEventArgument;

// Nothing (null), a bool, an integer, a number or a string. Scene objects
// cannot be passed: one clip serves every object that plays it.
template <>
struct Codec<AuthoredEventArgument> {
    static constexpr bool HoldsReferences = false;
    static std::unique_ptr<Recipe<AuthoredEventArgument>> Decode(const Json& json, DecodeContext& context);
    static void Remap(AuthoredEventArgument&, const ObjectIdMap&) {}
};

// A clip authored as the fields of AuthoredClip, built once when its file is
// prepared and shared by every build.
template <>
struct Codec<std::shared_ptr<const AnimationClip>> {
    static constexpr bool HoldsReferences = false;
    static std::unique_ptr<Recipe<std::shared_ptr<const AnimationClip>>> Decode(const Json& json,
                                                                               DecodeContext& context);
    static void Remap(std::shared_ptr<const AnimationClip>&, const ObjectIdMap&) {}
};

// A state machine authored as the fields of AuthoredController (or null for
// none), built and checked once when its file is prepared; its authoring
// mistakes are content errors at the field.
template <>
struct Codec<std::shared_ptr<const AnimatorController>> {
    static constexpr bool HoldsReferences = false;
    static std::unique_ptr<Recipe<std::shared_ptr<const AnimatorController>>> Decode(const Json& json,
                                                                                    DecodeContext& context);
    static void Remap(std::shared_ptr<const AnimatorController>&, const ObjectIdMap&) {}
};

}  // namespace platform
