/*
 * Plays sounds by key: Play applies the overlap rule and launches RunPlay, which obtains a source,
 * then the key's clip, and passes both to Start. Each key has one Listing of its sources, and the
 * listed flag, not the entry's existence, says whether the key is in use. A per-key count of Stop
 * calls lets a play that is still waiting notice that it was stopped. Ended and called-off plays
 * meet in DropIfEmpty, which unlists the key and may give its clip back. Construct has to run
 * before Play.
 */
#include "audio/AudioManager.h"

#include "audio/AudioConfig.h"
#include "audio/AudioData.h"
#include "audio/AudioProvider.h"

#include "assets/AssetsManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

namespace Implementations::Audio {

namespace {

// Sources a key's list can hold before it has to grow; a fifth at once still fits, at the cost of
// an allocation.
constexpr std::size_t SourceRoom = 4;

}  // namespace

void AudioManager::Construct(AudioConfig& audioConfig, Implementations::Assets::AssetsManager& assetsManager) {
    _audioConfig = &audioConfig;
    _assetsManager = &assetsManager;
    // Every key's entry is made now, with room for a few plays at once, so a
    // key's first play in a fight takes no memory for its bookkeeping; and
    // the clips that stay cached between plays are loaded now rather than at
    // their key's first play. A clip that fails to load here is reported by
    // the play that needs it.
    for (auto& [key, data] : audioConfig.AudioDatas()) {
        ListingOf(key, data).sources.reserve(SourceRoom);
        _stops.try_emplace(key, 0);
        if (data.Reusable()) {
            assetsManager.GetAsset<platform::AudioClip>(data.AudioClipContract()).Forget();
        }
    }
}

void AudioManager::Play(const std::string& key, platform::Transform* transformSource, float playTime,
                        Action callback) {
    if (_audioConfig == nullptr) {
        throw std::logic_error("AudioManager was used before it was injected; resolve it from the container");
    }
    AudioData* data = _audioConfig->GetAudioData(key);
    if (data == nullptr) {
        return;
    }
    // Dead handles have to go before the overlap check, which dereferences each one. If this
    // empties the list, the key is unlisted and the new play counts as a first one.
    PruneDead(key);
    if (const Listing* listed = FindListed(key); listed == nullptr) {
        // Listed before anything is awaited: a threshold key refuses new
        // plays while its first one obtains its source.
        ListingOf(key, *data).listed = true;
    } else if (data->LoopTresholdTime() != 0 &&
               !OverlapAllows(listed->sources, data->LoopTresholdTime(), playTime)) {
        return;
    }
    // The stop count is read before the first wait and travels with the play: if it is 2 now and a
    // Stop makes it 3 while the source is being obtained, StoppedSince calls the play off.
    RunPlay(key, data, platform::Handle<platform::Transform>(transformSource), playTime, std::move(callback),
            StopCount(key))
        .Forget();
}

bool AudioManager::OverlapAllows(const SourceList& sources, float threshold, float playTime) {
    // Listed without sources means an earlier play is still waiting. all_of would return true for
    // the empty list, so this case is refused explicitly.
    if (sources.empty()) {
        return false;
    }
    return std::all_of(sources.begin(), sources.end(), [&](const platform::Handle<AudioProvider>& provider) {
        const platform::AudioSource* source = provider->AudioSource();
        const double position = source != nullptr ? source->Time() : 0.0;
        return std::abs(position - playTime) > threshold;
    });
}

// Takes the key by value and the transform as a handle, because the caller's string and object may
// be gone by the time a wait ends.
platform::Task AudioManager::RunPlay(std::string key, AudioData* data,
                                     platform::Handle<platform::Transform> transformSource, float playTime,
                                     Action callback, std::uint32_t stops) {
    AudioProvider* obtained = nullptr;
    // Stays empty when the service answers null without throwing, which the log messages below
    // tell apart from an exception.
    std::string failure;
    try {
        obtained = co_await Assets().GetAsset<AudioProvider>(_audioConfig->AudioProviderContract());
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (obtained == nullptr) {
        platform::LogError("Sound \"{}\" cannot play: no sound source ({})", key,
                           failure.empty() ? "the asset service gave none" : failure);
        // Needed even with nothing to release: a key left listed with no sources would make a
        // threshold key refuse its later plays.
        CallOff(key, *data, nullptr, false);
        co_return;
    }
    // The source may be destroyed while the clip is awaited, so after that wait it is read through
    // this handle instead of the raw pointer.
    const platform::Handle<AudioProvider> source(obtained);
    // Checked before the clip is requested, so a play stopped this early returns its source
    // without asking for a load.
    if (StoppedSince(key, stops)) {
        CallOff(key, *data, obtained, false);
        co_return;
    }

    std::shared_ptr<platform::AudioClip> clip;
    try {
        clip = co_await Assets().GetAsset<platform::AudioClip>(data->AudioClipContract());
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (clip == nullptr) {
        platform::LogError("Sound \"{}\" cannot play: its clip could not be loaded ({})", key,
                           failure.empty() ? "the asset service gave none" : failure);
        CallOff(key, *data, source.get(), false);
        co_return;
    }
    // Both conditions may have changed during the clip's wait. The clip was obtained by now, hence
    // true: DropIfEmpty may have to give it back.
    if (source.get() == nullptr || StoppedSince(key, stops)) {
        CallOff(key, *data, source.get(), true);
        co_return;
    }
    Start(key, *data, *source.get(), std::move(clip), transformSource.get(), playTime, std::move(callback));
}

void AudioManager::Start(const std::string& key, AudioData& data, AudioProvider& source,
                         std::shared_ptr<platform::AudioClip> clip, platform::Transform* transformSource,
                         float playTime, Action callback) {
    // The key may have gone while this play waited (its last play ended):
    // this play lists it again.
    Listing& listing = ListingOf(key, data);
    listing.listed = true;
    // Listed before Play is called, so that the clean-up finds the source in the list when the
    // play ends.
    listing.sources.emplace_back(source);
    // The position is read once, here; a transform that was not given, or that died during the
    // waits, places the source at (0, 0, 0).
    source.GetTransform().SetPosition(transformSource != nullptr ? transformSource->Position()
                                                                 : platform::Vector3(0, 0, 0));
    // Entries are never erased, so the listing outlives the play while the
    // manager lives.
    auto cleanUp = [self = platform::Handle<AudioManager>(this), entry = &listing](AudioProvider& ended) {
        if (AudioManager* manager = self.get()) {
            manager->CleanUp(*entry, ended);
        }
    };
    source.Play(std::move(clip), data.Volume(), data.MinDistance(), data.MaxDistance(), data.Loop(), playTime,
                std::move(callback), std::move(cleanUp));
}

// Undoes a play that never reached Start. Its source is not in the list yet, so it is released
// directly, and other sources of the key keep the listing and the clip.
void AudioManager::CallOff(const std::string& key, AudioData& data, AudioProvider* source, bool clipObtained) {
    if (source != nullptr) {
        source->Release();
    }
    DropIfEmpty(key, data, clipObtained);
}

AudioManager::Listing& AudioManager::ListingOf(const std::string& key, AudioData& data) {
    const auto [entry, made] = _audioProviders.try_emplace(key);
    if (made) {
        // Points at the map's own key rather than the caller's string, so CleanUp can use it long
        // after this call.
        entry->second.key = &entry->first;
        entry->second.data = &data;
    }
    return entry->second;
}

// Removes the ended source first, so that DropIfEmpty can tell whether it was the key's last one.
void AudioManager::CleanUp(Listing& listing, AudioProvider& source) {
    if (listing.listed) {
        SourceList& sources = listing.sources;
        const platform::Handle<AudioProvider> ended(source);
        if (const auto found = std::find(sources.begin(), sources.end(), ended); found != sources.end()) {
            sources.erase(found);
        }
    }
    DropIfEmpty(*listing.key, *listing.data, true);
}

// Does nothing while a source is still listed. For a key that is not reusable with two plays, the
// first end leaves one source and returns here; the second leaves none, so the key is unlisted and
// the clip revoked.
void AudioManager::DropIfEmpty(const std::string& key, AudioData& data, bool giveClipBack) {
    if (Listing* listed = FindListed(key)) {
        if (!listed->sources.empty()) {
            return;
        }
        listed->listed = false;
    }
    // Only now does no source of the key play the clip any more, so a clip
    // that is not reusable goes back here rather than at each play's end.
    if (giveClipBack && !data.Reusable()) {
        Assets().RevokeAsset(data.AudioClipContract());
    }
}

void AudioManager::PruneDead(const std::string& key) {
    Listing* listed = FindListed(key);
    if (listed == nullptr) {
        return;
    }
    const std::size_t removed = std::erase_if(
        listed->sources, [](const platform::Handle<AudioProvider>& source) { return !source.alive(); });
    // Skipped when nothing was removed: a listed key with an empty list may belong to a play still
    // waiting for its source or clip, and has to stay listed.
    if (removed > 0) {
        DropIfEmpty(key, DataOf(key), true);
    }
}

// Sources are appended as they start, so the match returned is the one that started earliest.
// Pause and Resume therefore each act on a single source per call, not on the whole key.
AudioProvider* AudioManager::FirstListed(const std::string& key, bool playing) {
    PruneDead(key);
    const Listing* listed = FindListed(key);
    if (listed == nullptr) {
        return nullptr;
    }
    for (const platform::Handle<AudioProvider>& source : listed->sources) {
        if (source->IsPlaying() == playing) {
            return source.get();
        }
    }
    return nullptr;
}

void AudioManager::Pause(const std::string& key) {
    if (AudioProvider* source = FirstListed(key, true)) {
        source->Pause();
    }
}

void AudioManager::Resume(const std::string& key) {
    if (AudioProvider* source = FirstListed(key, false)) {
        source->Resume();
    }
}

void AudioManager::Stop(const std::string& key) {
    const AudioData* data = _audioConfig != nullptr ? _audioConfig->GetAudioData(key) : nullptr;
    if (data == nullptr) {
        return;
    }
    // Counted before the listing is looked at, so plays that are still waiting are called off too.
    // Plays requested later carry the new count and are unaffected.
    ++_stops[key];
    PruneDead(key);
    const Listing* listed = FindListed(key);
    if (listed == nullptr) {
        return;
    }
    // A fade of length 0 stops at once, but no play ends before the next
    // frame, so the list stays as it is while it is walked.
    for (const platform::Handle<AudioProvider>& source : listed->sources) {
        if (source->IsPlaying()) {
            source->Stop(data->Fade(), data->FadeTime());
        }
    }
}

// Does not prune, so a source that died since the last prune appears as a null pointer.
std::vector<AudioProvider*> AudioManager::ListedSources(const std::string& key) const {
    std::vector<AudioProvider*> sources;
    if (const Listing* listed = FindListed(key)) {
        for (const platform::Handle<AudioProvider>& source : listed->sources) {
            sources.push_back(source.get());
        }
    }
    return sources;
}

bool AudioManager::StoppedSince(const std::string& key, std::uint32_t stops) const {
    return StopCount(key) != stops;
}

std::uint32_t AudioManager::StopCount(const std::string& key) const {
    const auto found = _stops.find(key);
    return found != _stops.end() ? found->second : 0;
}

// Null both for a key without an entry and for one whose entry is kept but unlisted.
AudioManager::Listing* AudioManager::FindListed(const std::string& key) {
    const auto found = _audioProviders.find(key);
    return found != _audioProviders.end() && found->second.listed ? &found->second : nullptr;
}

const AudioManager::Listing* AudioManager::FindListed(const std::string& key) const {
    const auto found = _audioProviders.find(key);
    return found != _audioProviders.end() && found->second.listed ? &found->second : nullptr;
}

// For keys already in use, whose record has to exist; a missing one throws instead of returning
// null as GetAudioData does.
AudioData& AudioManager::DataOf(const std::string& key) const {
    AudioData* data = _audioConfig->GetAudioData(key);
    if (data == nullptr) {
        throw std::logic_error("sound key \"" + key + "\" left the sound table while it played; keep AudioConfig as authored");
    }
    return *data;
}

Implementations::Assets::AssetsManager& AudioManager::Assets() const {
    if (_assetsManager == nullptr) {
        throw std::logic_error("AudioManager was used before it was injected; resolve it from the container");
    }
    return *_assetsManager;
}

}  // namespace Implementations::Audio
