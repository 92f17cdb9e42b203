#pragma once

#include "enemies/IAttribute.h"

#include "platform/content/TypeSchema.h"

#include <string>
#include <string_view>
#include <utility>

namespace Implementations::Progression {
class ProgressionManager;
}

namespace Implementations::EnemyControllers {

// An enemy's health. Its value comes from the stored stat of its enemy type,
// which grows after the level sequence has started over.
class HealthAttribute final : public IAttribute {
public:
    static constexpr std::string_view Name = "HealthStat";

    static void Describe(platform::TypeSchema<HealthAttribute>& schema) {
        schema.Field("_startHealth", &HealthAttribute::_startHealth)
            .Field("_enemyType", &HealthAttribute::_enemyType)
            .Field("_multiplyUpgrade", &HealthAttribute::_multiplyUpgrade)
            .Field("_currentHealth", &HealthAttribute::_currentHealth);
    }

    HealthAttribute() = default;
    HealthAttribute(float startHealth, std::string enemyType, float multiplyUpgrade = 1.33f)
        : _startHealth(startHealth),
          _enemyType(std::move(enemyType)),
          _multiplyUpgrade(multiplyUpgrade) {}

    void Construct(Progression::ProgressionManager& progressionManager);

    std::string_view name() const override { return Name; }
    // Reads the type's stored health ("HealthStat" + enemy type) through the
    // progression service, then copies the health of another health attribute.
    void Set(const IAttribute* attribute) override;
    // Health has no floor: enough hits take it below 0 and on down.
    void GetDamage(float damage) { _currentHealth -= damage; }

    float health() const { return _currentHealth; }

private:
    float _startHealth = 0.0f;
    std::string _enemyType;
    float _multiplyUpgrade = 1.33f;
    float _currentHealth = 0.0f;
    Progression::ProgressionManager* _progressionManager = nullptr;
};

}  // namespace Implementations::EnemyControllers
