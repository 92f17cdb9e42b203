#pragma once

#include "flow/SignalOwnerInstaller.h"
#include "game/Signals.h"

namespace Implementations::Game {

// Binds the level result latch and the game manager as singles, made on first
// request, and declares the signals of a level's play (results, loading, the weapons, the camera, the route,
// the tutorial, the display).
class GameManagerInstaller final
    : public SignalOwnerInstaller<SignalList<
          GameplayResultSignal, LoadingLevelSignal, LevelStartedSignal, CameraChangeSignal,
          LevelCounterSignal, FirstEnterSignal, GetRocketScreenSignal, EnemyUpgradeSignal,
          AimControllerSignal, AimAnimationSignal, AimShotSignal, BloodScreenSignal,
          PlayerDeadSignal, HealthCounterSignal, PathCounterSignal, StartFightSignal,
          CanShootSignal, RocketLauncherActivateSignal, RocketButtonSignal,
          TimerRocketLauncherSignal, OverheatSignal, OverheatUISignal, OverheatUIAnimationSignal,
          PraiseIconsSignal, DisableUpgradeButtonSignal, TutorialActivateSignal,
          TutorialNextBehaviorSignal>> {
public:
    void InstallBindings() override;
};

}  // namespace Implementations::Game
