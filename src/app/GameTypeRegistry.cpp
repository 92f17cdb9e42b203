/*
 * Gathers the type registration of the engine and of the game's areas into one call that has to
 * run before content is loaded.
 */
#include "app/GameTypeRegistry.h"

#include "assets/AssetsTypes.h"
#include "audio/AudioTypes.h"
#include "camera/CameraTypes.h"
#include "enemies/EnemyTypes.h"
#include "debug/DebugTypes.h"
#include "flow/GameTypes.h"
#include "player/PlayerTypes.h"
#include "progression/ProgressionTypes.h"
#include "props/PropTypes.h"
#include "route/RouteTypes.h"
#include "ui/HudTypes.h"
#include "ui/UiScreenTypes.h"
#include "weapons/WeaponTypes.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/kits/shake/ShakeTypes.h"
#include "platform/kits/spline/SplineTypes.h"
#include "platform/kits/vcam/VcamTypes.h"
#include "platform/kits/destruction/DestructionTypes.h"
#include "platform/kits/ragdoll/RagdollTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace app {

// Passes nothing to the functions it calls and keeps nothing from them, so what they register
// lives outside this function. It doesn't remember an earlier call either: a second one runs the
// whole list again, as happens when a bench makes a second AutoplayedGame.
void RegisterAllTypes() {
    platform::RegisterUiTypes();
    platform::RegisterAnimationTypes();
    platform::RegisterRenderTypes();
    platform::RegisterSplineTypes();
    platform::RegisterVcamTypes();
    platform::RegisterShakeTypes();
    platform::RegisterPhysicsTypes();
    platform::RegisterDestructionTypes();
    platform::RegisterRagdollTypes();
    // The engine's kinds are registered above, the game's areas from here on. A new area needs its
    // header included and its call added to this list, or its types stay unregistered.
    RegisterAssetsTypes();
    Implementations::Audio::RegisterAudioTypes();
    Implementations::CameraControllers::RegisterCameraTypes();
    Implementations::Game::RegisterGameTypes();
    Implementations::Characters::RegisterPlayerTypes();
    Implementations::EnemyControllers::RegisterEnemyTypes();
    Implementations::Progression::RegisterProgressionTypes();
    Implementations::DestroyObjects::RegisterPropTypes();
    Implementations::Path::RegisterRouteTypes();
    Implementations::UI::RegisterUiScreenTypes();
    Implementations::Weapon::RegisterWeaponTypes();
    Implementations::UI::RegisterHudTypes();
    RegisterDebugTypes();
}

}  // namespace app
