#pragma once

#include "platform/content/AssetReference.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"

namespace platform {


// Put in the first scene: when its scene is injected it gives the running
// world's physics the content's settings asset (`_settings`, a
// PhysicsSettings): gravity and the layer collision matrix.
class PhysicsSetup final : public Component {
public:
    static void Describe(TypeSchema<PhysicsSetup>& schema) { schema.Field("_settings", &PhysicsSetup::_settings); }

    void Construct(ContentLibrary& library);

private:
    AssetReference _settings;
};

}  // namespace platform
