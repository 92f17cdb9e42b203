#pragma once

// Every kind of authored field the loader reads (see ValueCodecs.h for how a codec works).
#include "platform/content/ContainerCodecs.h"
#include "platform/content/ObjectCodecs.h"
#include "platform/content/ValueCodecs.h"
