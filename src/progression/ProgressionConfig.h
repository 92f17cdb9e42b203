#pragma once

#include "platform/content/TypeSchema.h"

#include <map>
#include <string>
#include <string_view>

namespace Implementations::Progression {

// The authored tuning of the upgrades: how much one purchase changes each stat,
// keyed by the stat key followed by "Step" ("hpStep", "damageStep",
// "fireRateStep", "overheatLimitStep"), and the lowest "fireRate" a purchase
// may reach. A configuration asset, bound into the container by its installer.
class ProgressionConfig {
public:
    ProgressionConfig() = default;
    explicit ProgressionConfig(std::map<std::string, int> progress, int fireRateFloor = 0);

    static void Describe(platform::TypeSchema<ProgressionConfig>& schema) {
        schema.Field("_progress", &ProgressionConfig::_progress)
            .Field("_fireRateFloor", &ProgressionConfig::_fireRateFloor);
    }

    // The step stored under the key; 0 when the key is missing.
    int GetStat(std::string_view key) const;
    // The lowest "fireRate" a purchase may leave: the authored floor, or one
    // "fireRateStep" when none is authored (0 or less).
    int FireRateFloor() const;

private:
    std::map<std::string, int, std::less<>> _progress;
    int _fireRateFloor = 0;
};

}  // namespace Implementations::Progression
