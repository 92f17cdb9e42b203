#pragma once

#include "platform/math/MathTypes.h"

namespace platform {

// Where a playing source sits relative to the ears, and its own settings.
struct VoiceMixInput {
    Vector3 sourcePosition{0, 0, 0};
    Vector3 listenerPosition{0, 0, 0};
    Vector3 listenerRight{1, 0, 0};
    float volume = 1;
    float minDistance = 1;
    float maxDistance = 500;
    float spatialBlend = 0;  // 0: 2D (no roll-off, centred), 1: fully 3D
    bool mute = false;
};

// What the device does with one voice: a gain in [0, 1] and a pan in [-1, 1]
// (-1 left, +1 right), plus the per-ear gains the pan gives.
struct VoiceMix {
    float gain = 1;
    float pan = 0;
    float left = 1;
    float right = 1;
};

// Logarithmic roll-off: full volume up to minDistance, then minDistance /
// distance, which stops falling at maxDistance (further away it stays at
// minDistance / maxDistance). A maxDistance below minDistance counts as
// minDistance. Negative distances count as 0.
float DistanceAttenuation(float distance, float minDistance, float maxDistance);

// The gain blends the 2D volume with the rolled-off one by spatial blend; the
// pan is the blend times the side the source is on (its direction dotted with
// the listener's right axis), centred when the source sits on the ears. Muted
// voices get gain 0.
VoiceMix ComputeVoiceMix(const VoiceMixInput& input);

// Per-ear gains for a pan: the far ear falls linearly to 0 at a hard pan and
// the near ear stays at full, so a centred voice keeps its full volume.
void PanToEars(float pan, float& left, float& right);

}  // namespace platform
