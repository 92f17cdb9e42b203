#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"

#include <vector>

// Averages the frame rate over the last frameRange frames, on scaled time (so
// slow motion reads as a higher rate). Frames not yet seen count as 0, so the
// average climbs over the first frameRange frames.
class FpsCounter final : public platform::Component {
public:
    static void Describe(platform::TypeSchema<FpsCounter>& schema) {
        schema.Field("frameRange", &FpsCounter::frameRange);
    }

    // How many frames are averaged; below 1 counts as 1. Changing it starts
    // the average again.
    int frameRange = 69;

    int FPS() const { return _fps; }

    // Takes this frame's rate (whole frames per second, truncated) into the
    // ring and averages it. A frame that took no time gives no rate and is
    // passed over.
    void Update() override;

    // The same for a given frame time; what Update does with this frame's.
    void Sample(float frameSeconds);

private:
    std::vector<int> fpsBuffer;
    int fpsBufferIndex = 0;
    int _fps = 0;
};
