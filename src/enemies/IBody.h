#pragma once

namespace Implementations::EnemyControllers {

// Marks the enemies of the game.
class IBody {
public:
    virtual ~IBody() = default;
};

}  // namespace Implementations::EnemyControllers
