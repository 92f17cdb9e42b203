#pragma once

#include "enemies/IAttribute.h"

#include "platform/content/TypeSchema.h"

#include <string_view>

namespace Implementations::EnemyControllers {

// How fast an enemy walks to its run point, in world units per second.
class MotionSpeedAttribute final : public IAttribute {
public:
    static constexpr std::string_view Name = "SpeedStat";

    static void Describe(platform::TypeSchema<MotionSpeedAttribute>& schema) {
        schema.Field("_speedMotion", &MotionSpeedAttribute::_speedMotion);
    }

    MotionSpeedAttribute() = default;
    explicit MotionSpeedAttribute(float speedMotion) : _speedMotion(speedMotion) {}

    std::string_view name() const override { return Name; }
    void Set(const IAttribute* attribute) override;

    float speedMotion() const { return _speedMotion; }

private:
    float _speedMotion = 0.0f;
};

}  // namespace Implementations::EnemyControllers
