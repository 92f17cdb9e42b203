/*
 * Binds the spline kit's C++ types to the names the content loader knows them by.
 */
#include "platform/kits/spline/SplineTypes.h"

#include "platform/content/TypeRegistration.h"
#include "platform/kits/spline/Spline.h"
#include "platform/kits/spline/SplineCodecs.h"
#include "platform/kits/spline/SplineFollower.h"

namespace platform {

void RegisterSplineTypes() {
    RegisterEnum<SplineType>("SplineType", {{"CatmullRom", SplineType::CatmullRom}, {"Bezier", SplineType::Bezier}});
    // The name SplineShape goes to the authored struct, whose fields load unchecked, not to the
    // checked class of that name.
    RegisterPlainType<AuthoredSplineShape>("SplineShape");
    RegisterPlainType<SplineTrigger>("SplineTrigger");
    RegisterComponentType<Spline>("Spline");
    RegisterComponentType<SplineFollower>("SplineFollower");
}

}  // namespace platform
