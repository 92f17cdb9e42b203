#pragma once

#include "ui/UIEvent.h"

#include "assets/AssetReleasedEvent.h"
#include "assets/IAssetInstance.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"

#include <string>

namespace Implementations::UI {

class UIScreen;
using ScreenEvent = UIEvent<UIScreen&>;

// The base of every screen the screen manager creates on demand: a pooled
// asset instance that is shown and hidden by switching its object on and
// off. DontDestroyOnLoad, authored on the template, makes it a persistent
// screen (it lives in the persistent container for the whole run) instead
// of one that goes with the level's container.
class UIScreen : public platform::Component, public Services::Assets::IAssetInstance {
public:
    static void Describe(platform::TypeSchema<UIScreen>& schema) {
        schema.Field("DontDestroyOnLoad", &UIScreen::DontDestroyOnLoad);
    }

    ~UIScreen() override = 0;

    bool DontDestroyOnLoad = false;

    const std::string& AssetGUID() const override { return _assetGUID; }
    void SetAssetGUID(std::string assetGuid) override { _assetGUID = std::move(assetGuid); }
    platform::GameObject& AssetObject() const override { return GetGameObject(); }
    Services::Assets::AssetReleasedEvent& OnReleased() override { return _onReleased; }
    ScreenEvent& OnShowed() { return _onShowed; }
    ScreenEvent& OnHided() { return _onHided; }

    // Activates the object, then raises OnShowed. Subscribers run inside the
    // call (see UIEvent::Raise).
    virtual void Show();
    // Deactivates the object, then raises OnHided.
    virtual void Hide();
    // Raises OnReleased only: the asset service, subscribed when it handed
    // the screen out, takes it back.
    virtual void Release();

protected:
    UIScreen() = default;
    UIScreen(const UIScreen&) = default;

private:
    std::string _assetGUID;
    Services::Assets::AssetReleasedEvent _onReleased;
    ScreenEvent _onShowed;
    ScreenEvent _onHided;
};

}  // namespace Implementations::UI
