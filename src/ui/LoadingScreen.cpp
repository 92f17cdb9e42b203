/*
 * Passes progress on to the bar image's fill amount; without a live image nothing happens.
 */
#include "ui/LoadingScreen.h"

#include "platform/ui/Image.h"

namespace Implementations::UI {

void LoadingScreen::SetValue(float value) {
    if (platform::Image* bar = _progressBar.get()) {
        bar->SetFillAmount(value);
    }
}

void LoadingScreen::OnEnable() { SetValue(0.0f); }

}  // namespace Implementations::UI
