#pragma once

#include "app/GameTypeRegistry.h"
#include "game/LevelResultLatch.h"
#include "game/SaveManager.h"
#include "game/Signals.h"
#include "route/IPathBehavior.h"
#include "route/ITutorialBehavior.h"
#include "route/ICutSceneState.h"
#include "support/SignalRecorder.h"
#include "support/TestWorld.h"

#include "platform/content/TypeRegistration.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "platform/signals/SignalBus.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace route_testing {

// A step that notes the frame it started in and then reports done at once,
// never, or by throwing; `done` keeps its callback for a late report.
class ProbeStep final : public Implementations::Path::IPathBehavior,
                        public Implementations::Tutorials::ITutorialBehavior,
                        public Implementations::CutScenes::ICutSceneState {
public:
    enum class Finish { AtOnce, Never, Throw };

    ProbeStep(std::vector<std::string>& journal, std::string name, Finish finish = Finish::AtOnce)
        : _journal(&journal), _name(std::move(name)), _finish(finish) {}

    void Execute(Implementations::Path::StepDone callback) override {
        _journal->push_back(_name + " frame " + std::to_string(frame != nullptr ? *frame : -1));
        if (_finish == Finish::Throw) {
            throw std::runtime_error(_name + " failed");
        }
        done.emplace_back(std::move(callback));
        if (_finish == Finish::AtOnce) {
            done.back()();
        }
    }

    const int* frame = nullptr;
    std::vector<Implementations::Path::StepDone> done;

private:
    std::vector<std::string>* _journal;
    std::string _name;
    Finish _finish;
};

// The services a level's route runs over: the bus with the game's signals, a
// memory store behind the save service, a container, and a world pumped at
// 60 frames a second that counts its frames.
struct RouteStage {
    RouteStage() {
        app::RegisterAllTypes();
        bus.Declare<Implementations::Game::FirstEnterSignal>();
        bus.Declare<Implementations::Game::LevelStartedSignal>();
        bus.Declare<Implementations::Game::EnemyUpgradeSignal>();
        bus.Declare<Implementations::Game::AimControllerSignal>();
        bus.Declare<Implementations::Game::RocketLauncherActivateSignal>();
        bus.Declare<Implementations::Game::StartFightSignal>();
        bus.Declare<Implementations::Game::CanShootSignal>();
        bus.Declare<Implementations::Game::PraiseIconsSignal>();
        bus.Declare<Implementations::Game::GameplayResultSignal>();
        bus.Declare<Implementations::Game::GetRocketScreenSignal>();
        bus.Declare<Implementations::Game::TutorialActivateSignal>();
        bus.Declare<Implementations::Game::TutorialNextBehaviorSignal>();
        bus.Declare<Implementations::Game::CameraChangeSignal>();
        bus.Declare<Implementations::Game::SaveParameterSignal>();
        bus.Declare<Implementations::Game::LoadingLevelSignal>();
        bus.Declare<Implementations::Game::HealthCounterSignal>();
        bus.Declare<Implementations::Game::BloodScreenSignal>();
        bus.Declare<Implementations::Game::PlayerDeadSignal>();
        bus.Declare<Implementations::Game::PathCounterSignal>();
        container.BindInstance(bus);
        container.BindInstance<platform::PreferencesStore>(store);
        container.BindSingle<Implementations::Game::SaveManager>();
        container.BindSingle<Implementations::Game::LevelResultLatch>();
        container.Resolve<Implementations::Game::LevelResultLatch>();  // listens for loads from the start, as in the game
    }

    // `frame` counts the frames begun: steps started before the first are at 0.
    // Adds T to a new object and injects it as a scene brings it up.
    template <class T>
    T& Spawn(const char* name) {
        platform::GameObject& object = world.Spawn(name);
        object.SetActive(false);
        T& component = object.template AddComponent<T>();
        container.Inject(component);
        object.SetActive(true);
        return component;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            world.Frames(1);
        }
    }

    Implementations::Game::SaveManager& Save() { return container.Resolve<Implementations::Game::SaveManager>(); }

    // A probe step that notes in the journal the frame it started in.
    std::unique_ptr<ProbeStep> Probe(const std::string& name, ProbeStep::Finish finish = ProbeStep::Finish::AtOnce) {
        auto step = std::make_unique<ProbeStep>(journal, name, finish);
        step->frame = &frame;
        return step;
    }

    platform::SignalBus bus;
    platform::MemoryPreferencesStore store;
    platform::Container container;
    testing_support::SignalRecorder recorder{bus};
    std::vector<std::string> journal;
    int frame = 0;
    // Goes first: its objects unsubscribe from the bus as they are destroyed.
    testing_support::TestWorld world;
};

}  // namespace route_testing
