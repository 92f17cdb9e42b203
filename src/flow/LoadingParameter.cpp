/*
 * Moves the scene reference into the entry, which avoids copying it, and stores the load mode.
 */
#include "flow/LoadingParameter.h"

#include <utility>

namespace Implementations::Game {

LoadingParameter::LoadingParameter(platform::AssetReference assetReference, platform::LoadSceneMode loadSceneMode)
    : _assetReference(std::move(assetReference)), _loadSceneMode(loadSceneMode) {}

}  // namespace Implementations::Game
