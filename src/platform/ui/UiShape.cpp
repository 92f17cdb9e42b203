/*
 * Tells the content loader how to read drawn shapes: the keys of a part and of a shape, the
 * written names of the shape kinds, and an extra check on each part. That check looks at the JSON
 * itself, where a key left out can still be told from one that was written.
 */
#include "platform/ui/UiShape.h"

#include "platform/content/ContainerCodecs.h"
#include "platform/content/DecodeContext.h"
#include "platform/content/TypeRegistration.h"

#include <string>

namespace platform {
namespace {

// Sizes that would draw a shape inside out, and polygons with no inside.
void CheckPart(const Json& part, DecodeContext& context) {
    for (const char* key : {"radius", "thickness"}) {
        // A size that is absent or not a number is passed over here; 0 is accepted and -0.1 is
        // reported.
        if (part.contains(key) && part[key].is_number() && !(part[key].get<double>() >= 0.0)) {
            const auto scope = context.Enter(key);
            context.Error(std::string(key) + " must not be negative, got " + part[key].dump());
        }
    }
    // The presence test comes first, so the points are read only when the key exists.
    if (part.value("shape", "") == "polygon" &&
        (!part.contains("points") || !part["points"].is_array() || part["points"].size() < 3)) {
        context.Error("a polygon needs at least 3 points");
    }
}

}  // namespace

void UiShapePart::Describe(TypeSchema<UiShapePart>& schema) {
    schema.Field("shape", &UiShapePart::shape)
        .Field("center", &UiShapePart::center)
        .Field("radius", &UiShapePart::radius)
        .Field("thickness", &UiShapePart::thickness)
        .Field("from", &UiShapePart::from)
        .Field("to", &UiShapePart::to)
        .Field("points", &UiShapePart::points)
        .Field("color", &UiShapePart::color)
        .CheckJson(&CheckPart);
}

void UiShape::Describe(TypeSchema<UiShape>& schema) { schema.Field("parts", &UiShape::parts); }

void RegisterUiShapeTypes() {
    // Content writes these strings in `shape`. CheckPart compares against the literal "polygon",
    // so the two must change together.
    RegisterEnum<UiShapeKind>("UiShapeKind", {{"ring", UiShapeKind::Ring},
                                              {"disc", UiShapeKind::Disc},
                                              {"bar", UiShapeKind::Bar},
                                              {"polygon", UiShapeKind::Polygon}});
    RegisterPlainType<UiShapePart>("UiShapePart");
    RegisterPlainType<UiShape>("UiShape");
}

}  // namespace platform
