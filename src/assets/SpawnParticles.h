#pragma once

#include "assets/AssetReleasedEvent.h"
#include "assets/IAssetInstance.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/tasks/Task.h"

#include <string>

namespace Implementations::SpawnObjects {

// A pooled effect that ends itself after a fixed lifetime of scaled game time
// and then hands itself back. Each activation starts its own lifetime, which
// is never cancelled: an older lifetime that ends during a later activation
// ends that one early. OnReleased is raised at most once per activation: on
// the first of the lifetime's end (which deactivates the object), being
// disabled by anything, or Release().
class SpawnParticles final : public platform::Component, public Services::Assets::IAssetInstance {
public:
    static void Describe(platform::TypeSchema<SpawnParticles>& schema);

    const std::string& AssetGUID() const override { return _assetGUID; }
    void SetAssetGUID(std::string assetGuid) override { _assetGUID = std::move(assetGuid); }
    platform::GameObject& AssetObject() const override { return GetGameObject(); }
    Services::Assets::AssetReleasedEvent& OnReleased() override { return _onReleased; }

    // Hands the effect back without deactivating it (the pool's handler does);
    // authored events may call it.
    void Release();

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Task Execute();
    void ReleaseOnce();

    int _delay = 500;  // milliseconds of scaled game time per activation
    bool _isReleased = false;
    std::string _assetGUID;
    Services::Assets::AssetReleasedEvent _onReleased;
};

}  // namespace Implementations::SpawnObjects
