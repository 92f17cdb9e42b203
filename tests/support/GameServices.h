#pragma once

#include "assets/AssetsManager.h"
#include "audio/AudioConfig.h"
#include "audio/AudioManager.h"
#include "enemies/PlayerTarget.h"
#include "flow/AssetsManagerInstaller.h"
#include "flow/AssetsServiceInstaller.h"
#include "flow/EconomicManagerInstaller.h"
#include "flow/GameManagerInstaller.h"
#include "flow/ProgressionManagerInstaller.h"
#include "flow/SaveManagerInstaller.h"
#include "game/LevelResultLatch.h"
#include "game/SaveManager.h"
#include "game/Signals.h"
#include "player/PlayerController.h"
#include "progression/ProgressionConfig.h"
#include "progression/ProgressionManager.h"
#include "weapons/PhysicsPorts.h"

#include "platform/assets/AssetDelivery.h"
#include "platform/content/ContentBuilder.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "platform/signals/SignalBus.h"

namespace testing_support {

// The game's services that a scene test plays over: the bus with the game's
// signals declared, a memory store, and in `project` the save, progression
// and audio services and the level result latch, which listens for loads from
// the start, as in the game. A scene test derives from it, so that all of
// this outlives the test's world: the world's objects unsubscribe from the
// bus and let go of the services as they are destroyed.
struct GameServices {
    GameServices() {
        using namespace Implementations::Game;
        DeclareSignals(bus, GameManagerInstaller::DeclaredSignals{});
        DeclareSignals(bus, SaveManagerInstaller::DeclaredSignals{});
        DeclareSignals(bus, ProgressionManagerInstaller::DeclaredSignals{});
        DeclareSignals(bus, EconomicManagerInstaller::DeclaredSignals{});
        project.BindInstance(bus);
        project.BindInstance<platform::PreferencesStore>(store);
        project.BindInstance(progressionConfig);
        project.BindInstance(audioConfig);
        project.BindSingle<SaveManager>();
        project.BindSingle<Implementations::Progression::ProgressionManager>();
        project.BindSingle<Implementations::Audio::AudioManager>();
        project.BindSingle<LevelResultLatch>();
        project.Resolve<LevelResultLatch>();
    }
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // The pack's own assets, as the game has them: the real asset service over
    // the library and the world's asset delivery (so shells, rockets and
    // effects come from the pack's templates), and casts into the world's physics.
    void BindPackAssets(platform::ContentLibrary& library, platform::AssetDelivery& delivery, platform::World& world) {
        project.BindInstance(library);
        project.BindInstance(delivery);
        project.BindInstance(world);
        project.BindSingle<Implementations::Weapon::PhysicsCastQueries, Implementations::Weapon::ICastQueries>();
        Implementations::Assets::AssetsServiceInstaller serviceInstaller;
        project.Inject(serviceInstaller);
        serviceInstaller.InstallBindings();
        Implementations::Assets::AssetsManagerInstaller managerInstaller;
        project.Inject(managerInstaller);
        managerInstaller.InstallBindings();
    }

    // Injects every component a scene build made, as a level loads. The
    // scene's vehicle, if it has one, is bound first as the player that every
    // enemy and shell takes; it is returned (null without one).
    Implementations::Characters::PlayerController* InjectScene(const platform::Build& build) {
        Implementations::Characters::PlayerController* player = nullptr;
        for (platform::Component* component : build.components) {
            if (auto* vehicle = dynamic_cast<Implementations::Characters::PlayerController*>(component)) {
                player = vehicle;
                project.BindInstance<Implementations::Characters::PlayerController,
                                     Implementations::EnemyControllers::PlayerTarget>(*vehicle);
            }
        }
        for (platform::Component* component : build.components) {
            project.InjectDynamic(*component);
        }
        return player;
    }

    platform::SignalBus bus;
    platform::MemoryPreferencesStore store;
    Implementations::Progression::ProgressionConfig progressionConfig;
    Implementations::Audio::AudioConfig audioConfig;
    platform::Container project;
};

// An asset facade of a scene test's own, for a test without the pack's asset
// service: the test binds it and serves it from stand-ins, or not at all. A
// test derives from it ahead of GameServices, so it outlives the services that
// ask it for sounds.
struct AssetsManagerHolder {
    Implementations::Assets::AssetsManager assetsManager;
};

}  // namespace testing_support
