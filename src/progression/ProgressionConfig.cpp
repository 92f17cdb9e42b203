/*
 * Looks up upgrade steps by key and derives the fire rate floor.
 */
#include "progression/ProgressionConfig.h"

#include <utility>

namespace Implementations::Progression {

// Copied by range because the member map's transparent comparator makes it a different type.
ProgressionConfig::ProgressionConfig(std::map<std::string, int> progress, int fireRateFloor)
    : _progress(progress.begin(), progress.end()), _fireRateFloor(fireRateFloor) {}

int ProgressionConfig::GetStat(std::string_view key) const {
    const auto found = _progress.find(key);
    return found != _progress.end() ? found->second : 0;
}

int ProgressionConfig::FireRateFloor() const {
    // A floor of 0 with a step of 5 gives 5.
    return _fireRateFloor > 0 ? _fireRateFloor : GetStat("fireRateStep");
}

}  // namespace Implementations::Progression
