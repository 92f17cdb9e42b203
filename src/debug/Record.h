#pragma once

#include "platform/core/Component.h"

// An empty marker that the physics test rig switches on while its bodies are
// pushed, so a recorder or a look can key off it.
class Record final : public platform::Component {};
