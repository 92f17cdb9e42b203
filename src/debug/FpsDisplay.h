#pragma once

#include "debug/FpsCounter.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

#include <array>
#include <string>

// Shows the counter on the same object as "fps: " and two digits; rates of
// 69 and more show as 69, negative ones as 00. The 70 two-digit texts are made
// once, so a frame's label is one joining of two texts.
class FpsDisplay final : public platform::Component {
public:
    static constexpr int HighestShown = 69;

    FpsDisplay();
    FpsDisplay(const FpsDisplay& other) = default;

    // The label for an average.
    const std::string& Label(int fps);

    // The counter and the label must sit on the same object.
    void CheckContent(platform::ContentChecks& checks) const;

    // Takes the counter and the label from its own object.
    void Start() override;
    void Update() override;

private:
    platform::Handle<platform::Text> fpsText;
    platform::Handle<FpsCounter> fpsCounter;
    std::array<std::string, HighestShown + 1> stringFromFps;
    std::string _label;
    bool _reportedMissing = false;
};
