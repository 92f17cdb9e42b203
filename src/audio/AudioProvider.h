#pragma once

#include "assets/AssetReleasedEvent.h"
#include "assets/IAssetInstance.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/tasks/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class AudioClip;
}  // namespace platform

namespace Implementations::Audio {

// One pooled sound source: the template's AudioSource, driven through one play
// at a time. Its template is instantiated by the asset service, which pools
// the instances; the sound table names no container for it, so the instances
// are roots of the persistent scene and live for the whole run.
class AudioProvider final : public platform::Component, public Services::Assets::IAssetInstance {
public:
    using Action = std::function<void()>;
    // Told which source's play ended; a capture of two handles or pointers
    // fits the function's own storage, so a play takes no memory for it.
    using PlayedAction = std::function<void(AudioProvider&)>;

    AudioProvider() = default;
    // Copies the authored source reference; the copy is idle and belongs to no pool.
    AudioProvider(const AudioProvider& other);
    ~AudioProvider() override;

    static void Describe(platform::TypeSchema<AudioProvider>& schema) {
        schema.Field("_audioSource", &AudioProvider::_audioSource);
    }

    // Plays `audioClip` from `playTime` seconds in and watches the play once a
    // frame. It ends when the source stops, by itself or through Stop; a
    // paused source keeps it running. At its end this calls, in this order,
    // `callback` (only when the play ended by itself), `playedCallback`
    // (always, with this source), then raises OnReleased with this source, which hands it back
    // to its pool: after that the caller must not use it. A callback that
    // throws is logged and the rest still runs. A play that is still running
    // is stopped first; it ends as a stopped play would, but keeps the source.
    // Without an authored sound source it logs an error and the play ends,
    // silent, at the next frame.
    void Play(std::shared_ptr<platform::AudioClip> audioClip, float volume, float minDistance = 0,
              float maxDistance = 500, bool loop = false, float playTime = 0, Action callback = {},
              PlayedAction playedCallback = {});
    // Ends the running play: at once, or with `fade` by lowering the volume
    // for `fadeTime` seconds of scaled time (by the elapsed seconds, so it is
    // silent after 1 s however long the fade) and then stopping. Nothing
    // without a running play; during a fade, another fading stop adds
    // nothing and one without fade cuts the sound at once.
    void Stop(bool fade = false, float fadeTime = 1);
    void Pause();
    // Goes on only when Pause held it.
    void Resume();
    void Mute(bool value);
    // The source is audibly playing (not paused, not stopped).
    bool IsPlaying() const;
    // Null when the template authored none, or it is gone.
    platform::AudioSource* AudioSource() const { return _audioSource.get(); }
    // Set when a play starts, cleared only by Stop: a play that ended by
    // itself leaves it set.
    bool IsPlayed() const { return _isPlayed; }
    bool IsPaused() const { return _isPaused; }
    // Hands the source back to its pool without playing (a play that was
    // called off before it started).
    void Release();

    const std::string& AssetGUID() const override { return _assetGuid; }
    void SetAssetGUID(std::string assetGuid) override { _assetGuid = std::move(assetGuid); }
    platform::GameObject& AssetObject() const override { return GetGameObject(); }
    Services::Assets::AssetReleasedEvent& OnReleased() override { return _onReleased; }

private:
    platform::Task RunPlay(std::uint32_t play, Action callback, PlayedAction playedCallback);
    platform::Task RunFade(std::uint32_t play, float fadeTime);
    bool PlayRuns(std::uint32_t play) const;
    void StopNow();

    platform::Handle<platform::AudioSource> _audioSource;
    bool _isPlayed = false;
    bool _isPaused = false;
    bool _isFading = false;
    std::uint32_t _play = 0;  // counts plays, so a superseded play's flows stand down
    std::string _assetGuid;
    Services::Assets::AssetReleasedEvent _onReleased;
};

}  // namespace Implementations::Audio
