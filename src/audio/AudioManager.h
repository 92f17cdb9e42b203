#pragma once

#include "audio/AudioProvider.h"

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/tasks/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {
class AudioClip;
class Transform;
}  // namespace platform

namespace Implementations::Assets {
class AssetsManager;
}  // namespace Implementations::Assets

namespace Implementations::Audio {

class AudioConfig;
class AudioData;

// The sound service: plays sound keys of the authored AudioConfig through
// pooled sources obtained from the asset service. Per key it lists, in start
// order, the sources whose play has started and not ended, so a key is
// stopped, paused and resumed as a whole and can refuse a new play that
// overlaps its running ones too closely. A key is listed from the moment a
// first play of it is accepted until the last listed play ends.
//
// Plays are flows owned by the service; the config must stay as it is for the
// service's life (it keeps pointers into it).
class AudioManager final : public platform::Object {
public:
    using Action = std::function<void()>;

    void Construct(AudioConfig& audioConfig, Implementations::Assets::AssetsManager& assetsManager);

    // Asks for one play of `key`, placed once at `transformSource`'s position
    // (the origin without one, or when it is gone by then; the sound does not
    // follow it), `playTime` seconds into the clip. Returns at once; the play
    // starts when its source and clip are at hand, inside this call when both
    // are pooled or cached. `callback` runs when that play ends by itself,
    // never when it is stopped or refused; it may call the service again.
    // Nothing happens for a key the table lacks, or when the key's overlap
    // rule refuses: with a threshold, every listed play must be more than
    // that many seconds from `playTime` (and a key whose first play is still
    // obtaining its source refuses). A play whose source or clip cannot be
    // obtained logs one error and gives back what it got.
    void Play(const std::string& key, platform::Transform* transformSource = nullptr, float playTime = 0,
              Action callback = {});
    // Pauses the key's first listed source that is playing.
    void Pause(const std::string& key);
    // Resumes the key's first listed source that is not playing, if it is paused.
    void Resume(const std::string& key);
    // Stops every listed source of the key that is playing (paused ones stay
    // as they are), faded when the key says so, and calls off the key's plays
    // that are still obtaining their source or clip. Their callbacks do not
    // run; each stopped source leaves the list on a later frame.
    void Stop(const std::string& key);

    bool IsListed(const std::string& key) const { return FindListed(key) != nullptr; }
    // The key's listed sources in start order (tests, diagnostics).
    std::vector<AudioProvider*> ListedSources(const std::string& key) const;

    std::string DebugName() const override { return "audio manager"; }

private:
    using SourceList = std::vector<platform::Handle<AudioProvider>>;
    // A key's entry stays once made, with its list's room, so listing the
    // key again takes no memory; `listed` says whether the key is listed now.
    struct Listing {
        SourceList sources;
        bool listed = false;
        const std::string* key = nullptr;  // the map's own key, which stays where it is
        AudioData* data = nullptr;
    };

    platform::Task RunPlay(std::string key, AudioData* data, platform::Handle<platform::Transform> transformSource,
                           float playTime, Action callback, std::uint32_t stops);
    void Start(const std::string& key, AudioData& data, AudioProvider& source,
               std::shared_ptr<platform::AudioClip> clip, platform::Transform* transformSource, float playTime,
               Action callback);
    static bool OverlapAllows(const SourceList& sources, float threshold, float playTime);
    bool StoppedSince(const std::string& key, std::uint32_t stops) const;
    std::uint32_t StopCount(const std::string& key) const;
    // A play that will not start: gives back its source and drops the key
    // when nothing of it is listed.
    void CallOff(const std::string& key, AudioData& data, AudioProvider* source, bool clipObtained);
    // The key's entry, made (unlisted) when it has none.
    Listing& ListingOf(const std::string& key, AudioData& data);
    // The end of one listed play, however it ended.
    void CleanUp(Listing& listing, AudioProvider& source);
    // Forgets the key once its list is empty; a clip that is not reusable goes back then.
    void DropIfEmpty(const std::string& key, AudioData& data, bool giveClipBack);
    // Forgets sources that died without ending their play (their scene went).
    void PruneDead(const std::string& key);
    // The first live source of the key that is (or is not) playing, or null.
    AudioProvider* FirstListed(const std::string& key, bool playing);
    AudioData& DataOf(const std::string& key) const;
    // The key's entry while it is listed, else null.
    Listing* FindListed(const std::string& key);
    const Listing* FindListed(const std::string& key) const;
    Implementations::Assets::AssetsManager& Assets() const;

    AudioConfig* _audioConfig = nullptr;
    Implementations::Assets::AssetsManager* _assetsManager = nullptr;
    std::unordered_map<std::string, Listing> _audioProviders;
    // Stop calls per key of the table, so a play still obtaining its source
    // or clip can tell that it was called off.
    std::unordered_map<std::string, std::uint32_t> _stops;
};

}  // namespace Implementations::Audio
