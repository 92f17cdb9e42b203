#pragma once

#include "audio/AudioPlayer.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Implementations::DestroyObjects {

// A falling pipe: it sounds the first time it lands on the ground (the
// default layer), never again in its life.
class Pipe final : public platform::Component {
public:
    static constexpr int GroundLayer = 0;

    static void Describe(platform::TypeSchema<Pipe>& schema) { schema.Field("_pipeFall", &Pipe::_pipeFall); }

    void Start() override { _canSound = true; }
    void OnCollisionEnter(platform::Collision& collision) override;

    bool CanSound() const { return _canSound; }

    platform::Handle<Audio::AudioPlayer> _pipeFall;

private:
    bool _canSound = false;
};

}  // namespace Implementations::DestroyObjects
