#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/math/MathTypes.h"

#include <cstdint>
#include <string>

// Every message the game's parts exchange over the signal bus. Signals are small
// values passed to each receiver by copy; one without fields is a bare
// notification. The installers declare them (see DeclaredSignals on each).
namespace Implementations::Game {

// The machine gun fired a shot (true) or ended a burst (false).
struct AimAnimationSignal {
    bool isEnable = false;

    static void Describe(platform::TypeSchema<AimAnimationSignal>& schema) {
        schema.Field("isEnable", &AimAnimationSignal::isEnable);
    }
};

// Shows or hides the aim reticle.
struct AimControllerSignal {
    bool isEnable = false;

    static void Describe(platform::TypeSchema<AimControllerSignal>& schema) {
        schema.Field("isEnable", &AimControllerSignal::isEnable);
    }
};

// A machine-gun hit or kill on an enemy, for the reticle's marks.
struct AimShotSignal {
    enum class ShootResult : std::int32_t { None = 0, Hit = 1, Kill = 2 };

    ShootResult State = ShootResult::None;
    platform::Vector3 Position{0.0f, 0.0f, 0.0f};

    static void Describe(platform::TypeSchema<AimShotSignal>& schema) {
        schema.Field("State", &AimShotSignal::State).Field("Position", &AimShotSignal::Position);
    }
};

// The vehicle was hit: flash the blood screen.
struct BloodScreenSignal {
    static void Describe(platform::TypeSchema<BloodScreenSignal>&) {}
};

// Switches the camera rig to the mode of that key ("rotate", "tutorial", ...).
struct CameraChangeSignal {
    std::string nameBeh;

    static void Describe(platform::TypeSchema<CameraChangeSignal>& schema) {
        schema.Field("nameBeh", &CameraChangeSignal::nameBeh);
    }
};

// Whether a target is in view, so the machine gun may fire.
struct CanShootSignal {
    bool isCanShoot = false;

    static void Describe(platform::TypeSchema<CanShootSignal>& schema) {
        schema.Field("isCanShoot", &CanShootSignal::isCanShoot);
    }
};

// The upgrade at this index (0 "hp", 1 "damage", 2 "fireRate", 3 "overheatLimit")
// costs more than the banked money.
struct DisableUpgradeButtonSignal {
    int disableButton = 0;

    static void Describe(platform::TypeSchema<DisableUpgradeButtonSignal>& schema) {
        schema.Field("disableButton", &DisableUpgradeButtonSignal::disableButton);
    }
};

// Switches enemy stat growth on (after the level sequence wrapped) or off.
struct EnemyUpgradeSignal {
    bool canUpgrade = false;

    static void Describe(platform::TypeSchema<EnemyUpgradeSignal>& schema) {
        schema.Field("canUpgrade", &EnemyUpgradeSignal::canUpgrade);
    }
};

// No level has been won yet: the level plays in first-level mode. Fired at most
// once per level, while the upgrade screen is injected.
struct FirstEnterSignal {
    static void Describe(platform::TypeSchema<FirstEnterSignal>&) {}
};

// The level ended: won (true) or lost.
struct GameplayResultSignal {
    bool isCompleted = false;

    static void Describe(platform::TypeSchema<GameplayResultSignal>& schema) {
        schema.Field("isCompleted", &GameplayResultSignal::isCompleted);
    }
};

// Show the rocket-unlock screen in place of the win screen.
struct GetRocketScreenSignal {
    static void Describe(platform::TypeSchema<GetRocketScreenSignal>&) {}
};

// The vehicle's health: the full value at level start, then what is left after each hit.
struct HealthCounterSignal {
    float healthCount = 0.0f;

    static void Describe(platform::TypeSchema<HealthCounterSignal>& schema) {
        schema.Field("healthCount", &HealthCounterSignal::healthCount);
    }
};

// The number of the level being played ("CounterLevel"), for the upgrade screen.
struct LevelCounterSignal {
    int levelCount = 0;

    static void Describe(platform::TypeSchema<LevelCounterSignal>& schema) {
        schema.Field("levelCount", &LevelCounterSignal::levelCount);
    }
};

// The player pressed start.
struct LevelStartedSignal {
    static void Describe(platform::TypeSchema<LevelStartedSignal>&) {}
};

// A level began loading (false) or its last scene has loaded (true).
struct LoadingLevelSignal {
    bool isCompleted = false;

    static void Describe(platform::TypeSchema<LoadingLevelSignal>& schema) {
        schema.Field("isCompleted", &LoadingLevelSignal::isCompleted);
    }
};

// The gun reached its heat limit (true) or cooled back to 0 (false).
struct OverheatSignal {
    bool isOverheat = false;

    static void Describe(platform::TypeSchema<OverheatSignal>& schema) {
        schema.Field("isOverheat", &OverheatSignal::isOverheat);
    }
};

// Starts or stops the heat bar's warning animation.
struct OverheatUIAnimationSignal {
    bool isEnable = false;

    static void Describe(platform::TypeSchema<OverheatUIAnimationSignal>& schema) {
        schema.Field("isEnable", &OverheatUIAnimationSignal::isEnable);
    }
};

// The heat limit at level start, then the current heat.
struct OverheatUISignal {
    float overheatValue = 0.0f;

    static void Describe(platform::TypeSchema<OverheatUISignal>& schema) {
        schema.Field("overheatValue", &OverheatUISignal::overheatValue);
    }
};

// Route progress from 0 to 1.
struct PathCounterSignal {
    float pathCount = 0.0f;

    static void Describe(platform::TypeSchema<PathCounterSignal>& schema) {
        schema.Field("pathCount", &PathCounterSignal::pathCount);
    }
};

// The vehicle died.
struct PlayerDeadSignal {
    static void Describe(platform::TypeSchema<PlayerDeadSignal>&) {}
};

// Raises a praise pop-up; the value's name is also the pop-up's key.
struct PraiseIconsSignal {
    enum class namePraise : std::int32_t {
        headShot = 0,
        doubleKill = 1,
        tripleKill = 2,
        rampage = 3,
        firstBlood = 4,
        hideoutDestroyed = 5,
        explosiveKill = 6,
        obstructionKill = 7,
        missileMasacre = 8,
        tankDestroyed = 9,
        helicopterDestroyed = 10,
        vehicleDestroyed = 11,
        bbmDestroyed = 12,
        perfectFight = 13,
    };

    namePraise State = namePraise::headShot;

    static void Describe(platform::TypeSchema<PraiseIconsSignal>& schema) {
        schema.Field("State", &PraiseIconsSignal::State);
    }
};

// The rocket button was pressed.
struct RocketButtonSignal {
    bool pressed = false;

    static void Describe(platform::TypeSchema<RocketButtonSignal>& schema) {
        schema.Field("pressed", &RocketButtonSignal::pressed);
    }
};

// Rocket mode on (the launcher is used) or off (after the shot, or as the route starts).
struct RocketLauncherActivateSignal {
    bool isActivate = false;

    static void Describe(platform::TypeSchema<RocketLauncherActivateSignal>& schema) {
        schema.Field("isActivate", &RocketLauncherActivateSignal::isActivate);
    }
};

// A fight at this spot begins (endFight false) or is over.
struct StartFightSignal {
    int spotNumber = 0;
    bool endFight = false;

    static void Describe(platform::TypeSchema<StartFightSignal>& schema) {
        schema.Field("spotNumber", &StartFightSignal::spotNumber)
            .Field("endFight", &StartFightSignal::endFight);
    }
};

// Seconds of rocket cooldown left; ready at 0 or less.
struct TimerRocketLauncherSignal {
    float cooldown = 0.0f;

    static void Describe(platform::TypeSchema<TimerRocketLauncherSignal>& schema) {
        schema.Field("cooldown", &TimerRocketLauncherSignal::cooldown);
    }
};

// Starts the tutorial authored for this level number.
struct TutorialActivateSignal {
    int levelNumber = 0;

    static void Describe(platform::TypeSchema<TutorialActivateSignal>& schema) {
        schema.Field("levelNumber", &TutorialActivateSignal::levelNumber);
    }
};

// The current tutorial step is done.
struct TutorialNextBehaviorSignal {
    static void Describe(platform::TypeSchema<TutorialNextBehaviorSignal>&) {}
};

// Adds to the money (a kill reward) or takes from it (a purchase, negative).
struct MoneyCounterSignal {
    int changeMoney = 0;

    static void Describe(platform::TypeSchema<MoneyCounterSignal>& schema) {
        schema.Field("changeMoney", &MoneyCounterSignal::changeMoney);
    }
};

// The money total to display.
struct MoneyUICounterSignal {
    int changeMoney = 0;

    static void Describe(platform::TypeSchema<MoneyUICounterSignal>& schema) {
        schema.Field("changeMoney", &MoneyUICounterSignal::changeMoney);
    }
};

// Buy the next step of the upgrade with this stat key.
struct UpgradeStatSignal {
    std::string key;

    static void Describe(platform::TypeSchema<UpgradeStatSignal>& schema) {
        schema.Field("key", &UpgradeStatSignal::key);
    }
};

// The price and level of an upgrade, after a level loaded or a purchase (audioPlay).
struct UpdatePriceSignal {
    bool audioPlay = false;
    std::string statName;
    int newPrice = 0;
    int newLevel = 0;

    static void Describe(platform::TypeSchema<UpdatePriceSignal>& schema) {
        schema.Field("audioPlay", &UpdatePriceSignal::audioPlay)
            .Field("statName", &UpdatePriceSignal::statName)
            .Field("newPrice", &UpdatePriceSignal::newPrice)
            .Field("newLevel", &UpdatePriceSignal::newLevel);
    }
};

// Stores a preference text and flushes the store at once.
struct SaveParameterSignal {
    std::string Key;
    std::string Value;

    static void Describe(platform::TypeSchema<SaveParameterSignal>& schema) {
        schema.Field("Key", &SaveParameterSignal::Key).Field("Value", &SaveParameterSignal::Value);
    }
};

}  // namespace Implementations::Game
