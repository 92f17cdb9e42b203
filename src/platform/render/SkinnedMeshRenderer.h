#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

#include <vector>

namespace platform {

// A renderer whose parts follow bones: a part with bone i is placed in the
// space of `bones[i]` (rigid skinning), so an animated or ragdoll skeleton
// moves its pieces. Parts without a bone, or whose bone is gone, follow the
// renderer's own object.
class SkinnedMeshRenderer final : public Renderer {
public:
    using Super = Renderer;
    static void Describe(TypeSchema<SkinnedMeshRenderer>& schema) {
        schema.Field("bones", &SkinnedMeshRenderer::bones);
    }

    std::vector<Handle<Transform>> bones;

    glm::mat4 PartMatrix(int bone) const override;
};

}  // namespace platform
