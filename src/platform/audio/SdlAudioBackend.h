#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceMix.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace platform {

// The sound device through SDL2_mixer: one mixer channel per playing voice,
// each clip converted to the device's format once and kept while the clip
// lives. Only one can be open at a time (the mixer is process-wide).
class SdlAudioBackend final : public AudioBackend {
public:
    struct Settings {
        int frequency = 44100;
        int bufferFrames = 1024;
        int channels = 16;  // mixer channels to start with; more are added on demand
    };

    // Opens SDL's audio (the driver SDL_AUDIODRIVER names, or its default) and
    // the mixer. Throws AudioError with SDL's reason when there is no device,
    // or when another one is open.
    static std::unique_ptr<SdlAudioBackend> Open(const Settings& settings);
    static std::unique_ptr<SdlAudioBackend> Open() { return Open(Settings{}); }
    // Halts every channel and closes the mixer and SDL's audio.
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string_view Name() const override { return "sdl"; }
    VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, double offsetSeconds,
                       bool loop) override;
    void StopVoice(VoiceId voice) override;
    void PauseVoice(VoiceId voice) override;
    void ResumeVoice(VoiceId voice) override;
    void MixVoice(VoiceId voice, const VoiceMix& mix) override;
    // Carries looping voices that started mid-clip on into the whole clip, and
    // frees the converted clips nobody holds any more.
    void EndFrame() override;
    std::size_t VoiceCount() const override { return _voices.size(); }

    // Mixer channels the device is sounding (paused ones count), for checks.
    int ChannelsPlaying() const;
    // Converted clips held.
    std::size_t CachedClipCount() const { return _chunks.size(); }

private:
    struct Chunk;
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::shared_ptr<Chunk> chunk;
        Mix_Chunk* tail = nullptr;  // the part after a mid-clip start; owned
        int channel = -1;
        bool loop = false;
        bool paused = false;
        VoiceMix mix{0, 0, 0, 0};
    };

    SdlAudioBackend(int frequency, std::uint16_t format, int channels, int mixerChannels);

    std::shared_ptr<Chunk> ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int FreeChannel();
    void Play(VoiceId id, Voice& voice, Mix_Chunk* chunk, int loops);
    void ApplyMix(const Voice& voice) const;
    void Release(Voice& voice);

    int _frequency;
    std::uint16_t _format;
    int _deviceChannels;
    std::unordered_map<VoiceId, Voice> _voices;
    std::vector<VoiceId> _channelOwners;  // 0: free
    std::unordered_map<const AudioClip*, std::shared_ptr<Chunk>> _chunks;
    VoiceId _nextVoice = 1;
};

}  // namespace platform
