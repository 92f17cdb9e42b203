/*
 * Matches backend voices to the world's playing and paused sources once a frame, after late
 * update. Each pass clears the `seen` marks, lets Update start, restart, pause, resume or mix the
 * voice of each enabled source, and then stops every voice left unmarked. A voice remembers the
 * start count of its source, which is how seeks and restarts are noticed. The source's own clock
 * decides when a sound ends, not the backend.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EnabledInstances.h"
#include "platform/audio/VoiceMix.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Room for the voices a busy fight plays at once, taken when the system starts.
constexpr std::size_t ExpectedVoices = 64;

// Voices are keyed by object id rather than address, so an entry never refers to a source that has
// been destroyed.
std::uint64_t KeyOf(const Object& object) { return object.Id().Packed(); }

// The instance lists are not split by world, so each system filters them. HasGameObject must be
// tested before the game object is dereferenced.
bool InWorld(const Component& component, const World& world) {
    return component.IsAlive() && component.HasGameObject() &&
           &component.GetGameObject().GetScene().GetWorld() == &world;
}

}  // namespace

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioBackend> backend)
    : _world(world), _backend(std::move(backend)) {
    _voices.reserve(ExpectedVoices);
    _world.AddSystem(*this);
}

AudioSystem::~AudioSystem() {
    for (const auto& [key, voice] : _voices) {
        _backend->StopVoice(voice.id);
    }
    _world.RemoveSystem(*this);
}

void AudioSystem::AfterLateUpdate() {
    // Unscaled time keeps the source's position in step with a device, which plays on at normal
    // speed whatever the game's time scale.
    const double seconds = _world.GetClock().unscaledDeltaTime;
    const Ears ears = FindEars();
    for (auto& [key, voice] : _voices) {
        voice.seen = false;
    }
    for (AudioSource* source : EnabledInstances<AudioSource>::All()) {
        if (InWorld(*source, _world)) {
            Update(*source, ears, seconds);
        }
    }
    // Sources that were disabled, destroyed or stopped without being visited
    // leave voices behind; those go silent here.
    StopUnseenVoices();
    _backend->EndFrame();
}

AudioSystem::Ears AudioSystem::FindEars() const {
    for (const AudioListener* listener : EnabledInstances<AudioListener>::All()) {
        if (InWorld(*listener, _world)) {
            return Ears{listener->Position(), listener->Right()};
        }
    }
    // Without a listener in this world, sources are still updated and mixed, against the default
    // ears.
    return Ears{};
}

void AudioSystem::Update(AudioSource& source, const Ears& ears, double seconds) {
    const std::uint64_t key = KeyOf(source);
    auto found = std::find_if(_voices.begin(), _voices.end(), [key](const auto& entry) { return entry.first == key; });
    if (source.PlaybackState() == AudioSource::State::Stopped) {
        return;  // an old voice is not marked seen, so it is stopped below
    }
    // Comes before the paused check, so a source seeked while paused loses its outdated voice and
    // gets a new one at the new offset when unpaused. Example: a seek to 3 s raises the count from
    // 1 to 2, the voice still holds 1, so it is stopped and another starts 3 s in.
    if (found != _voices.end() && found->second.startCount != source.StartCount()) {
        _backend->StopVoice(found->second.id);
        _voices.erase(found);
        // The erase invalidated the iterator; end() sends a playing source down the start path
        // below.
        found = _voices.end();
    }
    if (source.PlaybackState() == AudioSource::State::Paused) {
        if (found != _voices.end()) {
            found->second.seen = true;
            if (!found->second.paused) {
                _backend->PauseVoice(found->second.id);
                found->second.paused = true;
            }
        }
        return;
    }
    if (found == _voices.end()) {
        // Started (or seeked) this frame: its time moves on from the next one.
        Mix(source, Start(source, key), ears);
        return;
    }
    Voice& voice = found->second;
    voice.seen = true;
    if (voice.paused) {
        _backend->ResumeVoice(voice.id);
        voice.paused = false;
    }
    // At the end Advance has already stopped the source, and clearing the mark lets
    // StopUnseenVoices end the voice this same frame. A wrap needs no call, because the voice was
    // started as looping.
    if (source.Advance(seconds) == AudioSource::Progress::Ended) {
        voice.seen = false;
        return;
    }
    Mix(source, voice, ears);
}

AudioSystem::Voice& AudioSystem::Start(AudioSource& source, std::uint64_t key) {
    Voice voice;
    voice.id = _backend->StartVoice(source.Clip(), source.Time(), source.Loop());
    voice.startCount = source.StartCount();
    voice.seen = true;
    // The reference holds until _voices next grows or shrinks; use it at once, as Update does.
    return _voices.emplace_back(key, voice).second;
}

// Sent every frame for a playing source, so movement and changes of volume or mute need no
// restart.
void AudioSystem::Mix(const AudioSource& source, const Voice& voice, const Ears& ears) {
    VoiceMixInput input;
    input.sourcePosition = source.GetTransform().Position();
    input.listenerPosition = ears.position;
    input.listenerRight = ears.right;
    input.volume = source.Volume();
    input.minDistance = source.MinDistance();
    input.maxDistance = source.MaxDistance();
    input.spatialBlend = source.SpatialBlend();
    input.mute = source.Mute();
    _backend->MixVoice(voice.id, ComputeVoiceMix(input));
}

void AudioSystem::StopUnseenVoices() {
    // The predicate also stops the voice, which works because erase_if tests each entry exactly
    // once.
    std::erase_if(_voices, [this](const auto& entry) {
        if (!entry.second.seen) {
            _backend->StopVoice(entry.second.id);
            return true;
        }
        return false;
    });
}

}  // namespace platform
