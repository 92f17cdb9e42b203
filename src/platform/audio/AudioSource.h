#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <memory>

namespace platform {

class AudioClip;

// A sound emitter on a game object: a clip with its volume, 3D distances,
// loop and mute flags and spatial blend, and a playback position. The world's
// AudioSystem moves the position on in real time while the source plays; a
// source plays only while it is enabled on an active object.
//
// States: stopped (time 0 unless SetTime moved it), playing, paused (not
// playing; the time holds). A non-looping source that reaches its clip's end
// stops by itself and its time goes back to 0; a looping one wraps.
class AudioSource final : public Component {
public:
    enum class State { Stopped, Playing, Paused };

    AudioSource() = default;
    // Copies the authored settings; the copy starts stopped at time 0.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // The settings a template authors (the clip comes from whoever plays it).
    // Authored values are taken as written, without the setters' clamping.
    static void Describe(TypeSchema<AudioSource>& schema) {
        schema.Field("_volume", &AudioSource::_volume)
            .Field("_minDistance", &AudioSource::_minDistance)
            .Field("_maxDistance", &AudioSource::_maxDistance)
            .Field("_loop", &AudioSource::_loop)
            .Field("_mute", &AudioSource::_mute)
            .Field("_spatialBlend", &AudioSource::_spatialBlend);
    }

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // A new clip stops the source and rewinds it.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return _volume; }
    // Clamped to [0, 1].
    void SetVolume(float volume);
    float MinDistance() const { return _minDistance; }
    // Clamped to 0 or more.
    void SetMinDistance(float distance);
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float distance);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    bool Mute() const { return _mute; }
    // A muted source stays silent but keeps playing on.
    void SetMute(bool mute) { _mute = mute; }
    float SpatialBlend() const { return _spatialBlend; }
    // 0 plays the clip flat (2D), 1 rolls it off with distance and pans it
    // (3D); values between blend the two. Clamped to [0, 1].
    void SetSpatialBlend(float blend);

    // The playback position in seconds, within the clip.
    double Time() const { return _time; }
    // Moves the playback position (a seek while playing). Beyond the clip's
    // length it is clamped to the end; without a clip it stays 0. Throws
    // AudioError for a negative or non-finite time.
    void SetTime(double seconds);

    // Starts playing from Time() when stopped; restarts from 0 when playing or
    // paused. Without a clip, or while the source is not enabled on an active
    // object, it logs a warning and stays stopped.
    void Play();
    // Stops and rewinds to 0.
    void Stop();
    // Holds a playing source where it is; does nothing otherwise.
    void Pause();
    // Goes on from where Pause held it; does nothing unless paused.
    void UnPause();
    bool IsPlaying() const { return _state == State::Playing; }
    bool IsPaused() const { return _state == State::Paused; }
    State PlaybackState() const { return _state; }

    // Disabling a source (or its object) stops it.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    enum class Progress { Continues, Looped, Ended };

    // Moves a playing source on by `seconds` of real time.
    Progress Advance(double seconds);
    // Counts starts and seeks, so the system knows when to (re)start a voice.
    std::uint32_t StartCount() const { return _startCount; }
    void Begin();

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1;
    float _minDistance = 1;
    float _maxDistance = 500;
    bool _loop = false;
    bool _mute = false;
    float _spatialBlend = 0;

    State _state = State::Stopped;
    double _time = 0;
    std::uint32_t _startCount = 0;
};

}  // namespace platform
