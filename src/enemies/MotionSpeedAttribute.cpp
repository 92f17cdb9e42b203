/*
 * Copies the speed from another attribute of the same type; null or a different type leaves it
 * unchanged.
 */
#include "enemies/MotionSpeedAttribute.h"

namespace Implementations::EnemyControllers {

void MotionSpeedAttribute::Set(const IAttribute* attribute) {
    if (const auto* other = dynamic_cast<const MotionSpeedAttribute*>(attribute)) {
        _speedMotion = other->_speedMotion;
    }
}

}  // namespace Implementations::EnemyControllers
