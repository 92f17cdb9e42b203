#include "audio/SoundClipLoader.h"

#include "platform/assets/AssetDelivery.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"
#include "platform/content/Catalog.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace Implementations::Audio {
namespace {

// Clips by recipe file, synthesised once for the run: clips never change, and
// a sound given back after each play would otherwise be made again each time.
using ClipCache = std::map<std::filesystem::path, std::shared_ptr<platform::AudioClip>>;

std::shared_ptr<platform::AudioClip> Synthesise(ClipCache& cache, const std::filesystem::path& recipe) {
    if (const auto found = cache.find(recipe); found != cache.end()) {
        return found->second;
    }
    std::shared_ptr<platform::AudioClip> clip = platform::SoundSynth::Synthesise(platform::SoundSynth::LoadRecipe(recipe));
    cache.emplace(recipe, clip);
    return clip;
}

}  // namespace

void RegisterSoundClipLoader(platform::AssetDelivery& delivery) {
    auto cache = std::make_shared<ClipCache>();
    // Every catalogued sound is made now, so a fight's first shot does not
    // wait on (or take memory for) its synthesis. A recipe that fails here
    // fails again, with its message, when it is loaded.
    const platform::Catalog& catalog = delivery.Library().GetCatalog();
    for (const platform::CatalogEntry& entry : catalog.Entries()) {
        if (entry.kind == platform::AssetKind::Sound) {
            try {
                Synthesise(*cache, catalog.PathOf(entry));
            } catch (const std::exception&) {
            }
        }
    }
    delivery.RegisterLoader<platform::AudioClip>(
        platform::AssetKind::Sound,
        [cache](const std::filesystem::path& recipe) -> std::shared_ptr<platform::AudioClip> {
            return Synthesise(*cache, recipe);
        });
}

}  // namespace Implementations::Audio
