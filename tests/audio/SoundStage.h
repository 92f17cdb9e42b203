/*
 * Builds a working sound setup for a test from a list of sound-table entries. Key writes the text
 * of one entry, Fill puts the entries into a content pack, and the constructor opens that pack,
 * binds the services in a container, runs the three installers and resolves the manager. Order
 * matters throughout: members are built as declared, and the shared instances are bound before the
 * installers run. Tests then pump frames through world and look at manager or the helpers here.
 */
#pragma once

#include "assets/AddressableInstantiateProvider.h"
#include "assets/AssetsTypes.h"
#include "audio/AudioConfig.h"
#include "audio/AudioManager.h"
#include "audio/AudioProvider.h"
#include "audio/AudioTypes.h"
#include "audio/SoundClipLoader.h"
#include "flow/AssetsManagerInstaller.h"
#include "flow/AssetsServiceInstaller.h"
#include "flow/AudioManagerInstaller.h"

#include "platform/assets/AssetDelivery.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/content/AssetReference.h"
#include "platform/content/ContentLibrary.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalBus.h"

#include "support/ContentFolder.h"
#include "support/TestWorld.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace audio_test {

// Fill adds each item under its id, and entries and configs refer to it by the same text.
inline const std::string SourceTemplate = "a1000000000000000000000000000001";
inline const std::string BareTemplate = "a1000000000000000000000000000002";
inline const std::string SoundTable = "a1000000000000000000000000000003";
inline const std::string ShortClip = "a1000000000000000000000000000004";  // 0.5 s
inline const std::string LongClip = "a1000000000000000000000000000005";   // 3 s
inline const std::string BrokenClip = "a1000000000000000000000000000006";  // a recipe that does not parse

// One sound-table entry as content authors it.
inline std::string Key(const std::string& key, const std::string& clip, const std::string& settings = "") {
    // The settings are raw members without a leading comma: "_loop": true is appended after the
    // volume with a comma in front, and an empty string appends nothing.
    return "\"" + key + "\": {\"_audioClipContract\": {\"_assetReference\": \"" + clip + "\"}, \"_volume\": 0.8" +
           (settings.empty() ? "" : ", " + settings) + "}";
}

// The sound service over the real asset service and asset delivery, with a
// small content pack: a sound-source template, a template without one, three
// recipes and a sound table of the given keys. Frames run on the test clock;
// sources sound through the silent backend unless another is given.
class SoundStage {
public:
    // Fill runs inside library's initializer, which works because _content is declared earlier and
    // already exists.
    explicit SoundStage(const std::vector<std::string>& keys, const std::string& providerTemplate = SourceTemplate,
                        std::unique_ptr<platform::AudioBackend> backend = std::make_unique<platform::SilentAudioBackend>())
        : library(Fill(_content, keys, providerTemplate)),
          _delivery(world.world, library, project),
          _audio(world.world, std::move(backend)) {
        project.BindInstance(bus);
        project.BindInstance(library);
        project.BindInstance(_delivery);
        Implementations::Audio::RegisterSoundClipLoader(_delivery);
        Implementations::Assets::AssetsServiceInstaller assetsService;
        Implementations::Assets::AssetsManagerInstaller assetsManager;
        // The config is loaded while the installer is built, before any Install call, so this load
        // has only the instances bound above to draw on.
        Implementations::Audio::AudioManagerInstaller audioManager(
            Implementations::Audio::AudioManagerInstaller::LoadAudioConfig(project, {SoundTable}, "test"));
        Install(assetsService);
        Install(assetsManager);
        Install(audioManager);
        manager = &project.Resolve<Implementations::Audio::AudioManager>();
    }

    Implementations::Audio::AudioConfig& Config() { return project.Resolve<Implementations::Audio::AudioConfig>(); }
    // Sources idle in the pool.
    std::size_t Idle() {
        // Counts the pool of SourceTemplate alone; sources of another providerTemplate are not
        // included.
        return project.Resolve<Implementations::Assets::AddressableInstantiateProvider>().IdleCount(SourceTemplate);
    }
    // Null when the key has no listed source. The list changes as frames run, so ask again after
    // pumping instead of keeping the pointer.
    Implementations::Audio::AudioProvider* First(const std::string& key) const {
        const auto sources = manager->ListedSources(key);
        return sources.empty() ? nullptr : sources.front();
    }
    // Pumps frames until the key's first listed source plays.
    bool RunUntilPlaying(const std::string& key) {
        // Gives up after 600 frames. First is asked anew each time, and its null is ruled out
        // before IsPlaying is called.
        return world.RunUntil([&] { return First(key) != nullptr && First(key)->IsPlaying(); }, 600);
    }
    platform::AudioBackend& Backend() { return _audio.Backend(); }

private:
    // Writes the content pack and returns its root.
    static std::filesystem::path Fill(testing_support::ContentFolder& content, const std::vector<std::string>& keys,
                                      const std::string& providerTemplate);

    template <class I>
    void Install(I& installer) {
        // Injection comes first, so the installer has what the container supplies by the time it
        // makes its bindings.
        project.Inject(installer);
        installer.InstallBindings();
    }

    // Runs for every stage, so the registrations have to bear being repeated within one test
    // process.
    static void RegisterTypes() {
        RegisterAssetsTypes();
        Implementations::Audio::RegisterAudioTypes();
    }

    // Declared in teardown order: the world goes before the services its
    // components call, the content last.
    testing_support::ContentFolder _content;

public:
    // Access sections alternate because the declared order is the build order: library reads
    // _content, and _delivery needs world, library and project.
    platform::ContentLibrary library;
    platform::SignalBus bus;
    platform::Container project;
    testing_support::TestWorld world;

private:
    platform::AssetDelivery _delivery;
    platform::AudioSystem _audio;

public:
    Implementations::Audio::AudioManager* manager = nullptr;
};

inline std::filesystem::path SoundStage::Fill(testing_support::ContentFolder& content,
                                              const std::vector<std::string>& keys,
                                              const std::string& providerTemplate) {
    RegisterTypes();
    content.Add(SourceTemplate, "template", "templates/source.json", R"({"root": {"id": "source", "components": [
        {"type": "AudioSource", "id": "audio", "_spatialBlend": 1},
        {"type": "AudioProvider", "_audioSource": {"ref": "audio"}}]}})");
    // Has no AudioProvider, unlike the template above, so a stage can be given a template that
    // lacks the component.
    content.Add(BareTemplate, "template", "templates/bare.json",
                R"({"root": {"id": "bare", "components": [{"type": "AudioSource"}]}})");
    const auto tone = [](const char* name, double seconds) {
        return std::string(R"({"name": ")") + name + R"(", "layers": [{"kind": "tone", "frequency": 440, "duration": )" +
               std::to_string(seconds) + "}]}";
    };
    content.Add(ShortClip, "sound", "sounds/short.json", tone("short", 0.5));
    content.Add(LongClip, "sound", "sounds/long.json", tone("long", 3.0));
    // Well-formed JSON with an empty layer list, so it is the recipe that fails and not the JSON.
    content.Add(BrokenClip, "sound", "sounds/broken.json", R"({"name": "broken", "layers": []})");
    std::string table;
    for (const std::string& key : keys) {
        // Entries are joined by commas, with none before the first; no keys at all give an empty
        // table.
        table += (table.empty() ? "" : ", ") + key;
    }
    content.Add(SoundTable, "config", "configs/audio.json",
                R"({"type": "AudioConfig", "_audioProviderContract": {"_assetReference": ")" + providerTemplate +
                    R"("}, "_audioDatas": {)" + table + "}}");
    return content.Root();
}

}  // namespace audio_test
