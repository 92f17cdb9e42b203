#pragma once

#include "platform/core/Component.h"

namespace Implementations::Game {

// Fixes the game's frame rate once its scene object starts.
class SetTargetFrameRate final : public platform::Component {
public:
    static constexpr int FrameRate = 60;

    void Start() override;
};

}  // namespace Implementations::Game
