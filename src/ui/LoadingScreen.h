#pragma once

#include "ui/UIScreen.h"

#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

namespace Implementations::UI {

// The persistent loading screen: a bar the level loader fills with the
// level's overall load progress. The bar starts empty every time the screen
// is shown.
class LoadingScreen final : public UIScreen {
public:
    using Super = UIScreen;
    static void Describe(platform::TypeSchema<LoadingScreen>& schema) {
        schema.Field("_progressBar", &LoadingScreen::_progressBar);
    }

    // Progress 0..1.
    void SetValue(float value);

    void OnEnable() override;

private:
    platform::Handle<platform::Image> _progressBar;
};

}  // namespace Implementations::UI
