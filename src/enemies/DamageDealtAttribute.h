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

// The damage one hit of an enemy deals to the player's vehicle, from the
// stored stat of its enemy type.
class DamageDealtAttribute final : public IAttribute {
public:
    static constexpr std::string_view Name = "DamageDealtStat";

    static void Describe(platform::TypeSchema<DamageDealtAttribute>& schema) {
        schema.Field("_startDamage", &DamageDealtAttribute::_startDamage)
            .Field("_enemyType", &DamageDealtAttribute::_enemyType)
            .Field("_multiplyUpgrade", &DamageDealtAttribute::_multiplyUpgrade)
            .Field("_currentDamageDealt", &DamageDealtAttribute::_currentDamageDealt);
    }

    DamageDealtAttribute() = default;
    DamageDealtAttribute(float startDamage, std::string enemyType, float multiplyUpgrade = 1.5f)
        : _startDamage(startDamage),
          _enemyType(std::move(enemyType)),
          _multiplyUpgrade(multiplyUpgrade) {}

    void Construct(Progression::ProgressionManager& progressionManager);

    std::string_view name() const override { return Name; }
    // Reads the type's stored damage ("DamageDealtStat" + enemy type), then
    // copies the damage of another damage attribute.
    void Set(const IAttribute* attribute) override;

    float damageDealt() const { return _currentDamageDealt; }

private:
    float _startDamage = 0.0f;
    std::string _enemyType;
    float _multiplyUpgrade = 1.5f;
    float _currentDamageDealt = 0.0f;
    Progression::ProgressionManager* _progressionManager = nullptr;
};

}  // namespace Implementations::EnemyControllers
