/*
 * Looks levels up by exact name; the result points into the map, so it is valid only while the
 * config lives.
 */
#include "flow/LoadingConfig.h"

#include <utility>

namespace Implementations::Game {

LoadingConfig::LoadingConfig(std::map<std::string, LoadingData> scenes) : _scenes(std::move(scenes)) {}

const LoadingData* LoadingConfig::GetLevel(const std::string& key) const {
    const auto found = _scenes.find(key);
    return found == _scenes.end() ? nullptr : &found->second;
}

}  // namespace Implementations::Game
