#pragma once

#include "app/GameTypeRegistry.h"
#include "assets/AddressableContract.h"
#include "assets/AssetsManager.h"
#include "assets/IAssetsService.h"
#include "flow/GameManagerInstaller.h"
#include "flow/SaveManagerInstaller.h"
#include "game/SaveManager.h"
#include "game/Signals.h"

#include "platform/assets/AssetDelivery.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/di/Container.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "platform/signals/SignalBus.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace hud_testing {

// Stands in for the asset service: notes every request and every revoke by
// the contract's template GUID, and answers each request with nothing.
class AssetRequests final : public Services::Assets::IAssetsService {
public:
    Services::Assets::ProvidedAssetTask GetAssetOfType(Services::Assets::IAssetsContract<>& contract,
                                                       const Services::Assets::AssetType& /*type*/,
                                                       const Services::Assets::ProgressCallback& /*progress*/) override {
        requested.push_back(GuidOf(contract));
        return Services::Assets::ProvidedAsset{};
    }
    void RevokeAsset(Services::Assets::IAssetsContract<>& contract) override {
        revoked.push_back(GuidOf(contract));
    }

    static std::string GuidOf(const Services::Assets::IAssetsContract<>& contract) {
        const auto* addressable = dynamic_cast<const Implementations::Assets::AddressableContract*>(&contract);
        return addressable != nullptr ? addressable->AssetReference().guid : std::string();
    }

    std::vector<std::string> requested;
    std::vector<std::string> revoked;
};

// The in-level display's collaborators as the game binds them (signal bus
// with every game signal, save store, asset facade over a recording asset
// service), over a copy of the game's content pack with the test's own
// scenes added. Scenes load through the asset delivery, so they are injected
// and started the way a level's are.
class HudStage {
public:
    // `scenes`: scene name to scene JSON; each is catalogued under GuidOf(name).
    explicit HudStage(const std::map<std::string, std::string>& scenes = {})
        : library(Fill(_content, scenes)), delivery(world.world, library, project) {
        project.BindInstance(bus);
        project.BindInstance(library);
        project.BindInstance(delivery);
        project.BindInstance<platform::PreferencesStore>(store);
        project.BindInstance<Services::Assets::IAssetsService>(assets);
        Implementations::Game::DeclareSignals(bus, Implementations::Game::GameManagerInstaller::DeclaredSignals{});
        Implementations::Game::SaveManagerInstaller saveInstaller;
        project.Inject(saveInstaller);
        saveInstaller.InstallBindings();
        project.BindSingle<Implementations::Assets::AssetsManager>();
    }

    static std::string GuidOf(const std::string& name) {
        std::string guid = "0e57a0d0";
        for (const char c : name) {
            guid += "0123456789abcdef"[static_cast<unsigned char>(c) % 16];
        }
        guid.resize(32, '0');
        return guid;
    }

    // Loads a test scene (or any catalogued one by GUID) and pumps until its
    // components have started.
    platform::Scene& Load(const std::string& nameOrGuid) {
        const bool own = _names.contains(nameOrGuid);
        auto operation = delivery.LoadSceneAsync(own ? GuidOf(nameOrGuid) : nameOrGuid);
        EXPECT_TRUE(world.RunUntil([&] { return operation->IsDone(); }, 20));
        if (operation->Result() == nullptr) {
            throw std::runtime_error("the scene " + nameOrGuid + " did not load");
        }
        world.Frames(1);  // Start runs at the beginning of the frame after the spawn
        return *operation->Result();
    }

    template <class T>
    static T& Find(const platform::Scene& scene, const char* objectName) {
        platform::GameObject* object = scene.Find(objectName);
        T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
        if (component == nullptr) {
            throw std::runtime_error(std::string("no ") + objectName + " with that component in the scene");
        }
        return *component;
    }
    static platform::GameObject& Object(const platform::Scene& scene, const char* objectName) {
        platform::GameObject* object = scene.Find(objectName);
        if (object == nullptr) {
            throw std::runtime_error(std::string("no ") + objectName + " in the scene");
        }
        return *object;
    }

    Implementations::Game::SaveManager& Save() { return project.Resolve<Implementations::Game::SaveManager>(); }

private:
    // Every type the game registers, as the app does at start-up.
    static void RegisterTypes() { app::RegisterAllTypes(); }

    std::filesystem::path Fill(testing_support::ContentFolder& content, const std::map<std::string, std::string>& scenes) {
        RegisterTypes();
        const std::filesystem::path root = content.Root();
        std::filesystem::copy(IRONROUTE_SOURCE_CONTENT_DIR, root,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        platform::Json catalog = platform::Json::parse(std::ifstream(root / "catalog.json"));
        for (const auto& [name, text] : scenes) {
            const std::string file = "scenes/test_" + name + ".json";
            content.Write(file, text);
            catalog["assets"][GuidOf(name)] = {{"kind", "scene"}, {"file", file}};
            _names[name] = GuidOf(name);
        }
        std::ofstream(root / "catalog.json") << catalog.dump(2);
        return root;
    }

    testing_support::ContentFolder _content;
    std::map<std::string, std::string> _names;

public:
    platform::ContentLibrary library;
    platform::SignalBus bus;
    platform::MemoryPreferencesStore store;
    AssetRequests assets;
    platform::Container project;
    // Goes before the services: its objects unsubscribe from the bus as they go.
    testing_support::TestWorld world;
    platform::AssetDelivery delivery;
};

}  // namespace hud_testing
