#pragma once

namespace platform {

// Registers the animation components (Animation, Animator), the authored
// forms of clips and controllers and their enums with the content loader,
// and routes animation events to the methods types registered for authored
// calls (schema.Method): an event calls the method of that name on every
// live component of the animated object whose type registered it, in
// component order. Called once at start-up before content loads; calling it
// again changes nothing (and routes events that way again).
void RegisterAnimationTypes();

}  // namespace platform
