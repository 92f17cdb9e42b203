/*
 * Holds an enemy's damage per hit as the progression manager gives it for the enemy's type.
 * Construct has to run before Set, because Set begins by asking the manager and throws without
 * one.
 */
#include "enemies/DamageDealtAttribute.h"

#include "progression/ProgressionManager.h"

#include <stdexcept>
#include <string>

namespace Implementations::EnemyControllers {

namespace {

float Progress(Progression::ProgressionManager* progression, std::string_view name,
               const std::string& enemyType, float current, float start, float multiply) {
    if (progression == nullptr) {
        throw std::logic_error(
            "an enemy stat was set before its Construct; the brain injects its attributes");
    }
    // The key joins both names: an enemy type "Tank" would read "DamageDealtStatTank".
    return progression->EnemyProgression(std::string(name) + enemyType, current, start, multiply);
}

}  // namespace

void DamageDealtAttribute::Construct(Progression::ProgressionManager& progressionManager) {
    _progressionManager = &progressionManager;
}

void DamageDealtAttribute::Set(const IAttribute* attribute) {
    _currentDamageDealt = Progress(_progressionManager, Name, _enemyType, _currentDamageDealt,
                                   _startDamage, _multiplyUpgrade);
    // Copying last lets the argument win: another damage attribute holding 12 leaves 12 here.
    // Passing this attribute itself, null or another class keeps the value just read.
    if (const auto* other = dynamic_cast<const DamageDealtAttribute*>(attribute)) {
        _currentDamageDealt = other->_currentDamageDealt;
    }
}

}  // namespace Implementations::EnemyControllers
