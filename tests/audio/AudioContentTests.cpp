/*
 * Checks the shipped sound content as a whole, then plays one synthesised clip through the SDL
 * backend. The first test gathers sound keys from scenes and templates, follows each through the
 * audio config to a catalogued sound, and synthesises the catalogued recipes. The second uses a
 * sound stage with a real backend on SDL's dummy driver, so no sound hardware is needed.
 */
#include "SoundStage.h"

#include "assets/AssetsTypes.h"
#include "audio/AudioConfig.h"
#include "audio/AudioProvider.h"
#include "audio/AudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SoundSynth.h"
#include "platform/content/Catalog.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/GameObject.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

using audio_test::Key;
using audio_test::SoundStage;

// The GUID of the first catalogued asset with that file.
std::string GuidOf(const platform::ContentLibrary& library, const std::string& file) {
    for (const platform::CatalogEntry& entry : library.GetCatalog().Entries()) {
        if (entry.file == file) {
            return entry.guid;
        }
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so a value still has
    // to be returned.
    ADD_FAILURE() << file << " is not catalogued";
    return {};
}

// Every sound key an AudioPlayer names anywhere in `json`.
void CollectTriggerKeys(const nlohmann::json& json, std::set<std::string>& keys) {
    // is_object has to be tested first, because value() throws on JSON that is not an object.
    if (json.is_object() && json.value("type", "") == "AudioPlayer" && json.contains("_key")) {
        keys.insert(json["_key"].get<std::string>());
    }
    // Structured means object or array, and iterating an object yields its values. The search goes
    // on below a match too, so players nested in children are found at any depth.
    if (json.is_structured()) {
        for (const auto& item : json) {
            CollectTriggerKeys(item, keys);
        }
    }
}

TEST(ShippedSounds, EveryKeyTheGameAndItsContentNameHasASoundAndEveryRecipeSynthesises) {
    RegisterAssetsTypes();
    Implementations::Audio::RegisterAudioTypes();
    platform::ContentLibrary library(IRONROUTE_SOURCE_CONTENT_DIR);

    auto config = library.LoadConfig<Implementations::Audio::AudioConfig>(GuidOf(library, "configs/audio.json"));
    // These two keys are listed by hand, since the scan only finds keys held by AudioPlayer
    // components. The set drops repeats.
    std::set<std::string> keys{"UI loading screen", "UI death screen"};
    for (const platform::CatalogEntry& entry : library.GetCatalog().Entries()) {
        if (entry.kind == platform::AssetKind::Scene || entry.kind == platform::AssetKind::Template) {
            CollectTriggerKeys(nlohmann::json::parse(std::ifstream(library.GetCatalog().PathOf(entry))), keys);
        }
    }
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        auto* data = config->GetAudioData(key);
        ASSERT_NE(data, nullptr);
        // The config only holds a GUID, so the catalogue has to confirm that an asset stands
        // behind it and that it is a sound.
        const auto* clip = library.GetCatalog().Find(data->AudioClipContract().AssetReference().guid);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->kind, platform::AssetKind::Sound);
    }

    // Walks the catalogue rather than the keys, so a recipe that no key uses is synthesised as
    // well.
    for (const platform::CatalogEntry& entry : library.GetCatalog().Entries()) {
        if (entry.kind == platform::AssetKind::Sound) {
            SCOPED_TRACE(entry.file.string());
            const auto clip =
                platform::SoundSynth::Synthesise(platform::SoundSynth::LoadRecipe(library.GetCatalog().PathOf(entry)));
            EXPECT_GT(clip->Length(), 0.0);
        }
    }

    // The source template plays through its own AudioSource.
    testing_support::TestWorld world;
    const platform::Build build =
        library.BuildTemplate(config->AudioProviderContract().AssetReference().guid, world.scene);
    const auto* provider = build.roots.at(0)->GetComponent<Implementations::Audio::AudioProvider>();
    ASSERT_NE(provider, nullptr);
    EXPECT_NE(provider->AudioSource(), nullptr);
}

TEST(SdlSound, ASynthesisedClipPlaysToItsEndOnTheDummyDriver) {
    // Set before Open, because SDL chooses its driver when audio is initialised; the 1 overrides a
    // value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = platform::SdlAudioBackend::Open();
    // Bound before the backend is moved into the stage, as the voices are still counted through it
    // afterwards.
    platform::SdlAudioBackend& device = *backend;
    SoundStage stage({Key("beep", audio_test::ShortClip)}, audio_test::SourceTemplate, std::move(backend));

    int ends = 0;
    stage.manager->Play("beep", nullptr, 0, [&] { ++ends; });
    ASSERT_TRUE(stage.RunUntilPlaying("beep"));
    stage.world.Frames(1);
    EXPECT_EQ(device.VoiceCount(), 1u);
    ASSERT_TRUE(stage.world.RunUntil([&] { return ends == 1; }, 120));
    // By the time the end callback has been seen, the device must have let go of the voice and the
    // key must be off the list.
    EXPECT_EQ(device.VoiceCount(), 0u);
    EXPECT_FALSE(stage.manager->IsListed("beep"));
}

}  // namespace
