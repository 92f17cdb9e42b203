/*
 * Binds the names that content uses to the C++ types of the camera rig and the aim joystick.
 * Components, the four camera modes and one enum are each registered through their own kind of
 * call. A name given here is a key for stored content, so renaming a class in C++ leaves content
 * intact as long as its string stays the same.
 */
#include "camera/CameraTypes.h"

#include "camera/CameraAutoRotateBehavior.h"
#include "camera/CameraController.h"
#include "camera/CameraRotationBehavior.h"
#include "camera/CameraShakeEvent.h"
#include "camera/CameraStartBehavior.h"
#include "camera/CameraTutorialBehavior.h"
#include "camera/VirtualCameraAnimator.h"
#include "controls/Joystick.h"
#include "controls/JoystickOverride.h"

#include "platform/content/TypeRegistration.h"

namespace Implementations::CameraControllers {

void RegisterCameraTypes() {
    using platform::RegisterComponentType;
    using platform::RegisterPlainType;
    platform::RegisterEnum<AxisOptions>("AxisOptions", {{"Both", AxisOptions::Both},
                                                        {"Horizontal", AxisOptions::Horizontal},
                                                        {"Vertical", AxisOptions::Vertical}});
    RegisterComponentType<Joystick>("Joystick");
    RegisterComponentType<UI::JoystickOverride>("JoystickOverride");
    // The modes are not components, so each is registered together with ICameraBehaviors, the
    // interface the rig drives them through.
    RegisterPlainType<CameraStartBehavior, ICameraBehaviors>("CameraStartBehavior");
    RegisterPlainType<CameraRotationBehavior, ICameraBehaviors>("CameraRotationBehavior");
    RegisterPlainType<CameraAutoRotateBehavior, ICameraBehaviors>("CameraAutoRotateBehavior");
    RegisterPlainType<CameraTutorialBehavior, ICameraBehaviors>("CameraTutorialBehavior");
    RegisterComponentType<CameraController>("CameraController");
    RegisterComponentType<VirtualCameraAnimator>("VirtualCameraAnimator");
    RegisterComponentType<CameraShakeEvent>("CameraShakeEvent");
}

}  // namespace Implementations::CameraControllers
