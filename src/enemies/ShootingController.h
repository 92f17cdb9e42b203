#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class SignalBus;
}

namespace Implementations::EnemyControllers {

// Whether a target is in the main camera's view, so the machine gun may
// fire. While switched on it tests its object's collider box against the
// view every frame: true every frame the box is inside or crosses the view,
// one false when it leaves. A collider that is switched off or inactive is
// out of view, as is everything when there is no main camera.
class ShootingController final : public platform::Component {
public:
    static void Describe(platform::TypeSchema<ShootingController>&) {}

    void Construct(platform::SignalBus& signalBus);

    // Switches the per-frame test on or off; sends nothing.
    void Activator(bool check) { _check = check; }
    // Sends one false when the last signal sent was true.
    void DisactiveShoot();

    bool Checking() const { return _check; }

    void Start() override;
    void Update() override;
    // A target that goes away while seen must not leave the gun free to fire.
    void OnDisable() override;

private:
    bool InView();

    platform::Handle<platform::Component> _objCollider;
    platform::Handle<platform::Component> _mainCamera;  // the scene's main camera
    bool _check = false;
    bool _activeSignal = false;
    platform::SignalBus* _signalBus = nullptr;
};

}  // namespace Implementations::EnemyControllers
