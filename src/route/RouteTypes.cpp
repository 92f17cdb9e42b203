/*
 * Registers types with the platform under the names given as strings, in three families: path
 * steps, tutorial steps and cut-scene states. Each family opens with its interface, goes on with
 * the types registered against it and then adds the component that runs them.
 */
#include "route/RouteTypes.h"

#include "route/AuthoredEventBehavior.h"
#include "route/AuthoredEventState.h"
#include "route/ButtonPressBehavior.h"
#include "route/CutScenes.h"
#include "route/EndPointBehavior.h"
#include "route/FightBehavior.h"
#include "route/MotionBehavior.h"
#include "route/StopMotionBehavior.h"
#include "route/EmptyBehavior.h"
#include "route/FadeScreenBehavior.h"
#include "route/ObjectActivatorBehavior.h"
#include "route/ObjectSwitch.h"
#include "route/PathController.h"
#include "route/Tutorial.h"
#include "route/TutorialCameraBehavior.h"
#include "route/TutorialNextBehavior.h"
#include "route/WaitBehavior.h"
#include "route/WaitState.h"

#include "platform/content/TypeRegistration.h"

namespace Implementations::Path {

void RegisterRouteTypes() {
    using platform::RegisterComponentType;
    using platform::RegisterPlainType;

    // The interface goes in without a base, and the step lines after it name it as their second
    // argument. It is the type PathController's list holds, so a new kind of route step needs a
    // line of this form.
    RegisterPlainType<IPathBehavior>("IPathBehavior");
    RegisterPlainType<Behavior::MotionBehavior, IPathBehavior>("MotionBehavior");
    RegisterPlainType<Behavior::StopMotionBehavior, IPathBehavior>("StopMotionBehavior");
    RegisterPlainType<Behavior::FightBehavior, IPathBehavior>("FightBehavior");
    RegisterPlainType<Behavior::WaitBehavior, IPathBehavior>("WaitBehavior");
    RegisterPlainType<Behavior::EndPointBehavior, IPathBehavior>("EndPointBehavior");
    RegisterPlainType<Behavior::AuthoredEventBehavior, IPathBehavior>("AuthoredEventBehavior");
    // `Behaviors` is a different namespace from the `Behavior` of the lines above.
    RegisterPlainType<Behaviors::TutorialNextBehavior, IPathBehavior>("TutorialNextBehavior");
    // PathController derives from platform::Component and is not an entry in a step list, hence
    // the other helper and no base.
    RegisterComponentType<PathController>("PathController");

    using namespace Implementations::Tutorials;
    RegisterPlainType<ITutorialBehavior>("ITutorialBehavior");
    RegisterPlainType<ButtonPressBehavior, ITutorialBehavior>("ButtonPressBehavior");
    RegisterPlainType<EmptyBehavior, ITutorialBehavior>("EmptyBehavior");
    RegisterPlainType<FadeScreenBehavior, ITutorialBehavior>("FadeScreenBehavior");
    RegisterPlainType<ObjectActivatorBehavior, ITutorialBehavior>("ObjectActivatorBehavior");
    RegisterPlainType<TutorialCameraBehavior, ITutorialBehavior>("TutorialCameraBehavior");
    RegisterComponentType<Tutorial>("Tutorial");

    using namespace Implementations::CutScenes;
    // The tutorial using-directive is still in force here, so an unqualified name found in both
    // namespaces would be ambiguous from this point on.
    RegisterPlainType<ICutSceneState>("ICutSceneState");
    RegisterPlainType<States::WaitState, ICutSceneState>("WaitState");
    RegisterPlainType<States::AuthoredEventState, ICutSceneState>("AuthoredEventState");
    RegisterComponentType<CutScenes::CutScenes>("CutScenes");
    RegisterComponentType<CutScenes::ObjectSwitch>("ObjectSwitch");
}

}  // namespace Implementations::Path
