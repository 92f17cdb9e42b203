#pragma once

namespace Implementations::Game {

// What screens of the game ask of the level flow, so that they need not see
// the composition root: the start screen starts the stored level with it.
class ILevelFlow {
public:
    virtual ~ILevelFlow() = default;
    // Loads the level stored in "CurrentLevel" and reports its start.
    virtual void LoadCurrentLevel() = 0;
};

}  // namespace Implementations::Game
