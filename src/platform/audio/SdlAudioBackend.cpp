/*
 * Plays voices on SDL_mixer channels. StartVoice takes the clip's cached conversion, or has
 * ChunkFor make one, and hands it to Play, which claims a channel that the voice keeps until
 * Release. The other voice calls look their voice up by id and do nothing when it is gone.
 * EndFrame must run regularly, since it moves looping voices from their tail to the whole clip and
 * drops unused conversions. Mixer chunks only point at sample bytes owned elsewhere, so a channel
 * is halted before its bytes go.
 */
#include "platform/audio/SdlAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioError.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace platform {

namespace {

bool deviceOpen = false;

// Call this straight after the failure, before another SDL call can replace the text.
std::string SdlReason() {
    const char* reason = SDL_GetError();
    return reason != nullptr && *reason != '\0' ? reason : "no reason given";
}

// For example, 16-bit stereo takes 16 / 8 * 2 = 4 bytes per frame.
int BytesPerFrame(std::uint16_t format, int channels) {
    return SDL_AUDIO_BITSIZE(format) / 8 * channels;
}

}  // namespace

// A clip in the device's own format, and the mixer chunk over it.
struct SdlAudioBackend::Chunk {
    // Weak, so the cache never keeps a clip alive; once it has expired, the address used as the
    // cache key may belong to another clip.
    std::weak_ptr<const AudioClip> clip;
    // The mixer plays straight from this buffer, so it must not change size once the chunk exists.
    std::vector<Uint8> bytes;
    // Stays null when the clip has no whole frame to play.
    Mix_Chunk* chunk = nullptr;

    Chunk() = default;
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    // Frees only the mixer's header, since a quick-loaded chunk does not own its samples. The body
    // runs before the members are destroyed, so the bytes are still there if a channel has to be
    // halted.
    ~Chunk() {
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
        }
    }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const Settings& settings) {
    if (deviceOpen) {
        throw AudioError("the SDL sound device is open already; close the other backend first");
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw AudioError("SDL audio did not start: " + SdlReason());
    }
    if (Mix_OpenAudio(settings.frequency, AUDIO_S16SYS, 2, settings.bufferFrames) != 0) {
        // Read before SDL_QuitSubSystem, which may change SDL's error text.
        const std::string reason = SdlReason();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw AudioError("the sound device did not open: " + reason);
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may differ from what was asked for, so conversions and offsets use the values it
    // reports.
    Mix_QuerySpec(&frequency, &format, &channels);
    deviceOpen = true;
    // At least one channel is requested because FreeChannel grows the pool by doubling, which
    // would get nowhere from 0.
    return std::unique_ptr<SdlAudioBackend>(
        new SdlAudioBackend(frequency, format, channels, std::max(1, settings.channels)));
}

SdlAudioBackend::SdlAudioBackend(int frequency, std::uint16_t format, int channels,
                                 int mixerChannels)
    : _frequency(frequency), _format(format), _deviceChannels(channels) {
    // The index is the channel number, sized by what the mixer really allocated. Voice ids start
    // at 1, so 0 cannot be an owner.
    _channelOwners.assign(static_cast<std::size_t>(Mix_AllocateChannels(mixerChannels)), 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Sound stops first, then tails and chunks are freed while the mixer is still open, and only
    // then do the mixer and SDL's audio close.
    Mix_HaltChannel(-1);
    for (auto& [id, voice] : _voices) {
        Release(voice);
    }
    _voices.clear();
    _chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

AudioBackend::VoiceId SdlAudioBackend::StartVoice(std::shared_ptr<const AudioClip> clip,
                                                  double offsetSeconds, bool loop) {
    const VoiceId id = _nextVoice++;
    Voice& voice = _voices[id];
    voice.chunk = ChunkFor(clip);
    voice.clip = std::move(clip);
    voice.loop = loop;
    Mix_Chunk* whole = voice.chunk->chunk;
    if (whole == nullptr) {
        return id;  // an empty clip: a voice with nothing to sound
    }
    const int frameBytes = BytesPerFrame(_format, _deviceChannels);
    // Rounds down to a whole frame and treats a negative offset as 0. At 44100 Hz in 16-bit
    // stereo, 0.5 s is 22050 frames, so 88200 bytes are skipped.
    const auto frames = static_cast<Uint32>(std::max(0.0, std::floor(offsetSeconds * _frequency)));
    const Uint32 skip = std::min(whole->alen, frames * static_cast<Uint32>(frameBytes));
    if (skip == 0) {
        Play(id, voice, whole, loop ? -1 : 0);
    } else if (skip < whole->alen) {
        // The mixer has no seek: the rest of the clip becomes a chunk of its
        // own over the same bytes, and a looping voice goes on with the whole
        // clip once it is done (EndFrame).
        voice.tail = Mix_QuickLoad_RAW(whole->abuf + skip, whole->alen - skip);
        Play(id, voice, voice.tail, 0);
    } else if (loop) {
        // The offset is at or past the end: a looping voice begins again from the start, while a
        // one-shot voice gets no channel and stays silent until it is stopped.
        Play(id, voice, whole, -1);
    }
    return id;
}

void SdlAudioBackend::StopVoice(VoiceId voice) {
    if (auto found = _voices.find(voice); found != _voices.end()) {
        // Halts the channel while the voice still holds the chunk whose bytes are playing.
        Release(found->second);
        _voices.erase(found);
    }
}

void SdlAudioBackend::PauseVoice(VoiceId voice) {
    if (auto found = _voices.find(voice); found != _voices.end()) {
        found->second.paused = true;
        if (found->second.channel >= 0) {
            Mix_Pause(found->second.channel);
        }
    }
}

void SdlAudioBackend::ResumeVoice(VoiceId voice) {
    if (auto found = _voices.find(voice); found != _voices.end()) {
        found->second.paused = false;
        if (found->second.channel >= 0) {
            Mix_Resume(found->second.channel);
        }
    }
}

void SdlAudioBackend::MixVoice(VoiceId voice, const VoiceMix& mix) {
    if (auto found = _voices.find(voice); found != _voices.end()) {
        // Kept as well as applied, because Play needs it again when the voice moves to another
        // chunk.
        found->second.mix = mix;
        ApplyMix(found->second);
    }
}

void SdlAudioBackend::EndFrame() {
    for (auto& [id, voice] : _voices) {
        // A voice with a tail has been through Play and so has a real channel; -1 would make
        // Mix_Playing count all channels.
        if (voice.tail != nullptr && voice.loop && !voice.paused &&
            Mix_Playing(voice.channel) == 0) {
            // Freeing the tail first: the mixer halts any channel still on it.
            Mix_FreeChunk(voice.tail);
            // Cleared so that Release does not free it a second time.
            voice.tail = nullptr;
            Play(id, voice, voice.chunk->chunk, -1);
        }
    }
    // A use count of 1 means only the cache holds the conversion. Voices hold both clip and chunk,
    // so one in use is kept.
    std::erase_if(_chunks, [](const auto& entry) {
        return entry.second->clip.expired() && entry.second.use_count() == 1;
    });
}

int SdlAudioBackend::ChannelsPlaying() const {
    return Mix_Playing(-1);
}

std::shared_ptr<SdlAudioBackend::Chunk> SdlAudioBackend::ChunkFor(
    const std::shared_ptr<const AudioClip>& clip) {
    auto found = _chunks.find(clip.get());
    if (found != _chunks.end() && !found->second->clip.expired()) {
        return found->second;
    }
    // A new clip, or a new one at the address of a freed clip.
    auto chunk = std::make_shared<Chunk>();
    chunk->clip = clip;
    const bool isFloat = clip->Format() == AudioClip::SampleFormat::Float32;
    const auto* samples = isFloat ? reinterpret_cast<const Uint8*>(clip->FloatSamples().data())
                                  : reinterpret_cast<const Uint8*>(clip->Int16Samples().data());
    const std::size_t length =
        isFloat ? clip->FloatSamples().size_bytes() : clip->Int16Samples().size_bytes();
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, isFloat ? AUDIO_F32SYS : AUDIO_S16SYS,
                          static_cast<Uint8>(clip->Channels()), clip->SampleRate(), _format,
                          static_cast<Uint8>(_deviceChannels), _frequency) < 0) {
        throw AudioError("clip '" + clip->Name() +
                         "' cannot be converted for the sound device: " + SdlReason());
    }
    convert.len = static_cast<int>(length);
    // SDL converts in place, so the buffer needs room for the largest stage, not just the result.
    // Going from 22050 Hz mono to 44100 Hz stereo at 16 bits, 1000 bytes become about 4000.
    chunk->bytes.resize(length * static_cast<std::size_t>(std::max(1, convert.len_mult)));
    if (length > 0) {
        std::memcpy(chunk->bytes.data(), samples, length);
    }
    convert.buf = chunk->bytes.data();
    if (convert.needed != 0 && length > 0) {
        if (SDL_ConvertAudio(&convert) != 0) {
            throw AudioError("clip '" + clip->Name() +
                             "' cannot be converted for the sound device: " + SdlReason());
        }
        chunk->bytes.resize(static_cast<std::size_t>(convert.len_cvt));
    } else {
        chunk->bytes.resize(length);
    }
    // Whole frames only, so a mid-clip start lands on a frame boundary.
    const auto frameBytes = static_cast<std::size_t>(BytesPerFrame(_format, _deviceChannels));
    // With 4-byte frames, 4003 bytes are cut to 4000.
    chunk->bytes.resize(chunk->bytes.size() / frameBytes * frameBytes);
    if (!chunk->bytes.empty()) {
        chunk->chunk =
            Mix_QuickLoad_RAW(chunk->bytes.data(), static_cast<Uint32>(chunk->bytes.size()));
    }
    _chunks[clip.get()] = chunk;
    return chunk;
}

// Gives the lowest unowned channel, or doubles the pool: with all 16 taken it grows to 32 and
// returns 16. The caller must record the owner.
int SdlAudioBackend::FreeChannel() {
    const auto free = std::find(_channelOwners.begin(), _channelOwners.end(), 0u);
    if (free != _channelOwners.end()) {
        return static_cast<int>(free - _channelOwners.begin());
    }
    const int first = static_cast<int>(_channelOwners.size());
    _channelOwners.resize(static_cast<std::size_t>(Mix_AllocateChannels(first * 2)), 0);
    return first;
}

void SdlAudioBackend::Play(VoiceId id, Voice& voice, Mix_Chunk* chunk, int loops) {
    if (voice.channel < 0) {
        // Voices keep their channel from start to stop, so a channel the
        // device finished early is never handed to another voice meanwhile.
        voice.channel = FreeChannel();
        _channelOwners[static_cast<std::size_t>(voice.channel)] = id;
    }
    Mix_PlayChannel(voice.channel, chunk, loops);
    if (voice.paused) {
        Mix_Pause(voice.channel);
    }
    // Comes after Mix_PlayChannel because SDL_mixer drops a channel's panning when its previous
    // sound ends.
    ApplyMix(voice);
}

void SdlAudioBackend::ApplyMix(const Voice& voice) const {
    // Passing -1 on to Mix_Volume would set the volume of all channels.
    if (voice.channel < 0) {
        return;
    }
    // A gain of 0.5 becomes volume 64 of 128, and a left of 0.25 becomes 64 of 255. Left and right
    // must lie in 0 to 1 to fit the Uint8.
    Mix_Volume(voice.channel, static_cast<int>(std::lround(voice.mix.gain * MIX_MAX_VOLUME)));
    Mix_SetPanning(voice.channel, static_cast<Uint8>(std::lround(voice.mix.left * 255.0f)),
                   static_cast<Uint8>(std::lround(voice.mix.right * 255.0f)));
}

void SdlAudioBackend::Release(Voice& voice) {
    if (voice.channel >= 0) {
        Mix_HaltChannel(voice.channel);
        _channelOwners[static_cast<std::size_t>(voice.channel)] = 0;
        voice.channel = -1;
    }
    if (voice.tail != nullptr) {
        Mix_FreeChunk(voice.tail);
        voice.tail = nullptr;
    }
}

}  // namespace platform
