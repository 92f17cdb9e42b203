#include "audio/SoundClipLoader.h"

#include "platform/assets/AssetDelivery.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"
#include "platform/content/Catalog.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace Implementations::Audio {

void RegisterSoundClipLoader(platform::AssetDelivery& delivery) {
    delivery.RegisterLoader<platform::AudioClip>(
        platform::AssetKind::Sound, [](const std::filesystem::path& recipe) -> std::shared_ptr<platform::AudioClip> {
            return platform::SoundSynth::Synthesise(platform::SoundSynth::LoadRecipe(recipe));
        });
}

}  // namespace Implementations::Audio
