#pragma once

#include <string_view>

namespace Implementations::EnemyControllers {

// One stat of an enemy (health, damage per hit, walking speed), held by the
// brain's attribute container and looked up by its class.
class IAttribute {
public:
    virtual ~IAttribute() = default;
    // A fixed text per class; it also begins the preference key of scaled stats.
    virtual std::string_view name() const = 0;
    // Refreshes the stat; takes the value of `attribute` when it is of the same class.
    virtual void Set(const IAttribute* attribute) = 0;
};

}  // namespace Implementations::EnemyControllers
