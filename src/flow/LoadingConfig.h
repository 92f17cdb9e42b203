#pragma once

#include "flow/LoadingData.h"

#include "platform/content/TypeSchema.h"

#include <map>
#include <string>

namespace Implementations::Game {

// The authored level table: the scenes of every level, keyed by level name
// ("Level 1", "Level 2", ...). One instance serves the whole run.
class LoadingConfig {
public:
    LoadingConfig() = default;
    explicit LoadingConfig(std::map<std::string, LoadingData> scenes);

    static void Describe(platform::TypeSchema<LoadingConfig>& schema) {
        schema.Field("_scenes", &LoadingConfig::_scenes);
    }

    // The level stored under `key`, or null when the table has no such level.
    const LoadingData* GetLevel(const std::string& key) const;
    const std::map<std::string, LoadingData>& Scenes() const { return _scenes; }

private:
    std::map<std::string, LoadingData> _scenes;
};

}  // namespace Implementations::Game
