/*
 * Writes the counter's average into a text each frame. Start looks up both components once, and
 * Update works from those handles, so Start has to run first.
 */
#include "debug/FpsDisplay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <algorithm>

FpsDisplay::FpsDisplay() {
    // Inclusive, to fill all HighestShown + 1 entries; 7 becomes "07".
    for (int i = 0; i <= HighestShown; ++i) {
        stringFromFps[static_cast<std::size_t>(i)] = fmt::format("{:02}", i);
    }
}

// Returns a reference to the one reused buffer, so the text changes with the next call.
const std::string& FpsDisplay::Label(int fps) {
    _label.assign("fps: ");
    // The clamp keeps the index inside the table: 120 reads entry 69, -3 reads entry 0.
    _label.append(stringFromFps[static_cast<std::size_t>(std::clamp(fps, 0, HighestShown))]);
    return _label;
}

void FpsDisplay::CheckContent(platform::ContentChecks& checks) const {
    if (GetGameObject().GetComponent<FpsCounter>() == nullptr) {
        checks.Problem("", "no FpsCounter on its object");
    }
    if (GetGameObject().GetComponent<platform::Text>() == nullptr) {
        checks.Problem("", "no Text on its object");
    }
}

void FpsDisplay::Start() {
    fpsCounter = GetGameObject().GetComponent<FpsCounter>();
    fpsText = GetGameObject().GetComponent<platform::Text>();
}

void FpsDisplay::Update() {
    const FpsCounter* counter = fpsCounter.get();
    platform::Text* text = fpsText.get();
    if (counter == nullptr || text == nullptr) {
        // Warns once per display instead of every frame. If both components are missing, only
        // FpsCounter is named.
        if (!_reportedMissing) {
            _reportedMissing = true;
            platform::LogWarning("{} skips its update: no {} on its object", DebugName(),
                                 counter == nullptr ? "FpsCounter" : "Text");
        }
        return;
    }
    text->SetText(Label(counter->FPS()));
}
