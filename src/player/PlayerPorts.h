#pragma once

#include "platform/content/AssetReference.h"
#include "platform/core/Component.h"

#include <cstddef>

// What the vehicle and the heat model need of the renderers whose materials
// show damage and glow: the smallest face of a renderer they use.
namespace Implementations::Characters {

// A renderer whose materials the game swaps or tints.
class IMaterialRenderer : public platform::Component {
public:
    // Every slot of the renderer takes this material.
    virtual void SetMaterial(const platform::AssetReference& material) = 0;
    // Sets the alpha of this renderer's own copy of the material in `slot`,
    // keeping its colour; false when the renderer has no such slot.
    virtual bool SetMaterialAlpha(std::size_t slot, float alpha) = 0;
};

}  // namespace Implementations::Characters
