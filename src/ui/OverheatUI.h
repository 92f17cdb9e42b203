#pragma once

#include "ui/MissingPartLog.h"

#include "game/Signals.h"

#include "platform/animation/Animation.h"
#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

#include <vector>

namespace platform {
class SignalBus;
}  // namespace platform

namespace Implementations::UI {

// The machine gun's heat bar. The first heat value sent at level start is the
// gun's limit and becomes the bar's maximum; from then on the bar shows the
// heat, tinted by band: _colors[0] below 40 %, [1] below 65 %, [2] below 90 %,
// [3] below the limit, and the tint stays as it was at the limit itself. The
// warning clip plays while the gun is about to lock out.
class OverheatUI final : public platform::Component {
public:
    static constexpr float CoolShare = 0.4f;
    static constexpr float WarmShare = 0.65f;
    static constexpr float HotShare = 0.9f;

    static void Describe(platform::TypeSchema<OverheatUI>& schema) {
        schema.Field("_overheatSlider", &OverheatUI::_overheatSlider)
            .Field("_animation", &OverheatUI::_animation)
            .Field("_overheatImages", &OverheatUI::_overheatImages)
            .Field("_colors", &OverheatUI::_colors);
    }

    // Subscribes UpdateSliderValue, then SetMaxSliderValue, to the same
    // signal, and the warning handler; OnDestroy unsubscribes.
    void Construct(platform::SignalBus& signalBus);

    // Nothing until the maximum is known (so the limit itself is not shown as
    // heat); then the bar shows the heat and its band's colour.
    void UpdateSliderValue(Implementations::Game::OverheatUISignal signal);
    // The bar's maximum becomes this value; updates may run from now on; then
    // it unsubscribes itself.
    void SetMaxSliderValue(Implementations::Game::OverheatUISignal signal);
    // True plays the warning clip, false stops it.
    void OverheatUIAnimationSignalHandler(Implementations::Game::OverheatUIAnimationSignal signal);

    bool CanUpdate() const { return _canUpdate; }

    // Names each authored part that is missing, for content validation.
    void CheckContent(platform::ContentChecks& checks) const;
    void OnDestroy() override;

private:
    platform::Handle<platform::Slider> _overheatSlider;
    platform::Handle<platform::Animation> _animation;
    std::vector<platform::Handle<platform::Image>> _overheatImages;
    std::vector<platform::Color> _colors;
    bool _canUpdate = false;
    platform::SignalBus* _signalBus = nullptr;
    MissingPartLog _missing;
};

}  // namespace Implementations::UI
