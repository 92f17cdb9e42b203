#pragma once

#include "platform/content/ObjectCodecs.h"
#include "platform/kits/spline/SplineShape.h"

#include <memory>

namespace platform {

// A spline shape authored as the fields of AuthoredSplineShape and checked
// when its file is prepared: too few points or a Bézier count that makes no
// whole segments is a content error at the field.
template <>
struct Codec<SplineShape> {
    static constexpr bool HoldsReferences = false;
    static std::unique_ptr<Recipe<SplineShape>> Decode(const Json& json, DecodeContext& context);
    static void Remap(SplineShape&, const ObjectIdMap&) {}
};

}  // namespace platform
