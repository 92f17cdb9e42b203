#pragma once

#include "platform/render/Renderer.h"

namespace platform {

// A renderer whose whole mesh moves with its object.
class MeshRenderer final : public Renderer {
public:
    using Super = Renderer;
};

}  // namespace platform
