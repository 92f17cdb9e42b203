/*
 * Builds a small world with a camera rig in it and sends it signals as the game would. RigScene
 * writes the scene as JSON text, Load turns that into spawned objects and hands the bus to the
 * controller, and Ready goes on to a loaded level with a pitch pivot and a chosen mode. Tests read
 * the outcome through `rig`, the lookups by id and a listener on the same bus. Load or Ready has
 * to run before `rig` or a lookup is used.
 */
#pragma once

#include "camera/CameraController.h"
#include "camera/CameraRotationBehavior.h"
#include "camera/CameraTypes.h"
#include "camera/ICameraVehicle.h"
#include "controls/JoystickOverride.h"
#include "game/Signals.h"

#include "platform/content/ContentLibrary.h"
#include "platform/content/TypeRegistration.h"
#include "platform/kits/shake/ShakeTypes.h"
#include "platform/kits/vcam/VcamTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/signals/SignalBus.h"
#include "platform/ui/UiTypes.h"
#include "platform/animation/AnimationTypes.h"

#include "support/ContentFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace camera_tests {

using namespace platform;
using namespace Implementations::CameraControllers;
using Implementations::UI::JoystickOverride;
namespace Game = Implementations::Game;

// The player's vehicle as far as the rig asks.
class FakeVehicle : public Component, public ICameraVehicle {
public:
    bool isDead() const override { return dead; }
    bool dead = false;
};

// Counts TutorialNextBehaviorSignal.
struct TutorialListener {
    void Next(Game::TutorialNextBehaviorSignal) { ++count; }
    int count = 0;
};

// A camera rig on a turret at the origin facing +z (the controller sits on
// the turret, so its axes turn with it): a gun pivot and a rocket pivot
// under the turret, one virtual camera per mode plus the unused,
// first-level and rocket views, a main camera with a brain, the fake vehicle
// and an aim joystick on a canvas. `rotateFields` adds to the rotate mode.
inline std::string RigScene(const std::string& rotateFields = R"(, "_topPoint": 30, "_bottomPoint": 20)") {
    // Makes an inactive object `id` with a virtual camera named `id` plus "Cam": view("startView",
    // 10) gives the object "startView" and the component "startViewCam". Because the views start
    // inactive, Shown can tell which ones the rig has switched on.
    const auto view = [](const char* id, int priority) {
        return std::string(R"({"id": ")") + id + R"(", "active": false, "components": [{"type": "VirtualCamera",
            "id": ")" + id + R"(Cam", "_priority": )" + std::to_string(priority) + "}]}";
    };
    // `rotateFields` is pasted in behind the last field of the rotate mode, so it has to begin
    // with a comma or be empty. The order in both lists counts: tests expect the first pivot after
    // rocket mode goes off and the second after it goes on, the second view on first entry and the
    // third in rocket mode.
    return std::string(R"({"objects": [
      {"id": "main", "tag": "MainCamera", "components": [{"type": "Camera"},
          {"type": "CameraBrain", "id": "brain", "_defaultBlend": 1}, {"type": "CameraShaker"}]},
      {"id": "vehicle", "components": [{"type": "FakeVehicle", "id": "vehicleState"}]},
      {"id": "target"},
      )") + view("startView", 10) + "," + view("rotateView", 10) + "," + view("fightView", 10) + "," +
           view("tutorialView", 10) + "," + view("unusedView", 5) + "," + view("firstView", 20) + "," +
           view("rocketView", 30) + R"(,
      {"id": "turret", "children": [{"id": "gunPivot"}, {"id": "rocketPivot"}],
       "components": [{"type": "CameraController", "id": "controller",
        "_verticalRotateObjects": [{"ref": "gunPivot"}, {"ref": "rocketPivot"}],
        "_virtualCameras": [{"ref": "unusedViewCam"}, {"ref": "firstViewCam"}, {"ref": "rocketViewCam"}],
        "_cameraBrain": {"ref": "brain"},
        "_behaviorsCamera": {
          "start": {"type": "CameraStartBehavior", "_virtualCamera": {"ref": "startViewCam"}},
          "rotate": {"type": "CameraRotationBehavior", "_virtualCamera": {"ref": "rotateViewCam"},
                     "_playerController": {"ref": "vehicleState"}, "_carTower": {"ref": "turret"})" +
           rotateFields + R"(},
          "fight": {"type": "CameraAutoRotateBehavior", "_virtualCamera": {"ref": "fightViewCam"},
                    "_carTower": {"ref": "turret"}},
          "tutorial": {"type": "CameraTutorialBehavior", "_virtualCamera": {"ref": "tutorialViewCam"},
                       "_carTower": {"ref": "turret"}}}}]},
      {"id": "canvas", "components": [{"type": "Canvas"}], "children": [{"id": "joystick", "components": [
          {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
          {"type": "Image"}, {"type": "JoystickOverride", "background": {"ref": "ring"}, "handle": {"ref": "knob"}}],
        "children": [{"id": "ring", "components": [{"type": "RectTransform", "_anchorMin": [0, 0],
            "_anchorMax": [0, 0], "_sizeDelta": [200, 200]}],
          "children": [{"id": "knob", "components": [{"type": "RectTransform", "_sizeDelta": [80, 80]}]}]}]}]}]})";
}

inline void DeclareRigSignals(SignalBus& bus) {
    bus.Declare<Game::LoadingLevelSignal>();
    bus.Declare<Game::CameraChangeSignal>();
    bus.Declare<Game::RocketLauncherActivateSignal>();
    bus.Declare<Game::FirstEnterSignal>();
    bus.Declare<Game::TutorialNextBehaviorSignal>();
    bus.Declare<Game::AimAnimationSignal>();
}

// A test gets its own bus, folder and world, but JoystickOverride::Pressed is static and outlives
// them. It is cleared on both ends so that a press left by one test does not reach the next.
class CameraRig : public ::testing::Test {
protected:
    CameraRig() {
        RegisterUiTypes();
        RegisterRenderTypes();
        RegisterAnimationTypes();
        RegisterVcamTypes();
        RegisterShakeTypes();
        RegisterCameraTypes();
        // The scene asks for the vehicle by this name, so the type has to be registered before
        // Load builds it.
        RegisterComponentType<FakeVehicle>("FakeVehicle");
        folder.Write("catalog.json", R"({"assets": {}})");
        DeclareRigSignals(bus);
        bus.Subscribe<Game::TutorialNextBehaviorSignal>(tutorial, &TutorialListener::Next);
        JoystickOverride::Pressed = false;
    }
    ~CameraRig() override { JoystickOverride::Pressed = false; }

    CameraController& Load(const std::string& scene = RigScene()) {
        ContentLibrary library(folder.Root());
        Build build = library.BuildSceneText("scenes/rig.json", scene, test.scene);
        for (GameObject* root : build.roots) {
            test.scene.Spawn(*root);
        }
        rig = test.scene.Find("turret")->GetComponent<CameraController>();
        // The rig gets the bus only here, so signals fired earlier do not reach it. When Load
        // returns no mode is running and no pitch pivot is taken.
        rig->Construct(bus);
        test.Frames(1);
        return *rig;
    }

    // Level loaded and the route started: "start" mode, then rocket mode off
    // (the gun pivot taken), then the given mode.
    CameraController& Ready(const std::string& mode = "rotate") {
        Load();
        bus.Fire(Game::LoadingLevelSignal{true});
        bus.Fire(Game::RocketLauncherActivateSignal{false});
        // Comes last because modes need the pivot: without one, rotate leaves the turret alone and
        // tutorial warns and sends no signal.
        rig->SetBehavior(mode);
        return *rig;
    }

    Transform& Object(const char* id) const { return test.scene.Find(id)->GetTransform(); }
    // Relies on the lookup finding inactive objects as well, since a hidden view is one.
    bool Shown(const char* id) const { return test.scene.Find(id)->ActiveSelf(); }
    FakeVehicle& Vehicle() const { return *test.scene.Find("vehicle")->GetComponent<FakeVehicle>(); }
    // Throws std::bad_cast if the "rotate" entry holds another kind of mode, which fails the test
    // at once.
    CameraRotationBehavior& Rotate() const { return dynamic_cast<CameraRotationBehavior&>(*rig->Behavior("rotate")); }

    // The bus outlives the world: components unsubscribe as the world goes.
    SignalBus bus;
    // The bus holds a subscription to this listener; like the bus, it is still there while the
    // world is torn down.
    TutorialListener tutorial;
    testing_support::ContentFolder folder;
    testing_support::TestWorld test;
    // Not owned: it points into the scene, and stays null until Load.
    CameraController* rig = nullptr;
};

}  // namespace camera_tests
