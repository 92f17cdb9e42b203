#pragma once

#include "assets/AssetReleasedEvent.h"
#include "assets/IAssetInstance.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/ParticleSystem.h"

#include <string>

namespace Implementations::SpawnObjects {

// A pooled effect that hands itself back when the particle system on its own
// object reports that it stopped. It never deactivates itself: with the pool's
// handler subscribed the handler does, without one it stays active. OnReleased
// is raised at most once per activation: on the first of the stop report,
// being disabled, or Release().
class SpawnParticlesNoLoop final : public platform::Component, public Services::Assets::IAssetInstance {
public:
    static void Describe(platform::TypeSchema<SpawnParticlesNoLoop>& schema);

    SpawnParticlesNoLoop() = default;
    // A clone listens to its own particle system, not to the original's.
    SpawnParticlesNoLoop(const SpawnParticlesNoLoop& other);

    const std::string& AssetGUID() const override { return _assetGUID; }
    void SetAssetGUID(std::string assetGuid) override { _assetGUID = std::move(assetGuid); }
    platform::GameObject& AssetObject() const override { return GetGameObject(); }
    Services::Assets::AssetReleasedEvent& OnReleased() override { return _onReleased; }

    // Hands the effect back; authored events may call it.
    void Release();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ReleaseOnce();

    bool _isReleased = false;
    std::string _assetGUID;
    Services::Assets::AssetReleasedEvent _onReleased;
    platform::Handle<platform::ParticleSystem> _particleSystem;
    int _stopListener = 0;
};

}  // namespace Implementations::SpawnObjects
