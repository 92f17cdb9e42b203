#pragma once

#include "AssetsTestTypes.h"
#include "assets/AddressableInstantiateProvider.h"
#include "assets/AddressableLoadProvider.h"
#include "assets/AssetTask.h"
#include "assets/AssetsManager.h"
#include "assets/AssetsService.h"
#include "assets/ObjectInstantiateProvider.h"
#include "flow/AssetsManagerInstaller.h"
#include "flow/AssetsServiceInstaller.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

#include "platform/assets/AssetDelivery.h"
#include "platform/content/ContentLibrary.h"
#include "platform/di/Container.h"
#include "platform/tasks/Task.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <string>

namespace assets_testing {

// What a request came to, filled in by a flow that awaits it.
template <class T>
struct Awaited {
    bool done = false;
    Services::Assets::AssetResult<T> result{};
    std::exception_ptr error;
};

template <class T>
platform::Task AwaitInto(Services::Assets::AssetTask<T> task, std::shared_ptr<Awaited<T>> out) {
    try {
        out->result = co_await task;
    } catch (...) {
        out->error = std::current_exception();
    }
    out->done = true;
}

// Awaits `task` in a flow of its own; the answer is complete at once when the
// request was (a pool hit, a clone, a cached load).
template <class T>
std::shared_ptr<Awaited<T>> Await(Services::Assets::AssetTask<T> task) {
    auto out = std::make_shared<Awaited<T>>();
    AwaitInto(std::move(task), out).Forget();
    return out;
}

// A world, a content folder for the test's templates, and the asset service
// installed the way the composition root installs it. Write content, then Start.
class AssetsTest : public testing::Test {
protected:
    AssetsTest() { RegisterAssetsTestTypes(); }

    void Start() {
        if (!std::filesystem::exists(folder.Root() / "catalog.json")) {
            folder.Write("catalog.json", R"({"assets": {}})");
        }
        library = std::make_unique<platform::ContentLibrary>(folder.Root());
        delivery = std::make_unique<platform::AssetDelivery>(world.world, *library, container);
        container.BindInstance(*delivery);
        Implementations::Assets::AssetsServiceInstaller serviceInstaller;
        Implementations::Assets::AssetsManagerInstaller managerInstaller;
        container.Inject(serviceInstaller);
        serviceInstaller.InstallBindings();
        container.Inject(managerInstaller);
        managerInstaller.InstallBindings();
    }

    // A template whose root carries the named components.
    void AddTemplate(const std::string& guid, const std::string& components, const std::string& extra = "") {
        folder.Add(guid, "template", "templates/" + guid + ".json",
                   R"({"root": {"id": "root", "name": ")" + guid + R"(", "position": [1, 2, 3], "components": [)" +
                       components + "]" + extra + "}}");
    }

    // Pumps frames until the request is answered (a handful at most).
    template <class T>
    Services::Assets::AssetResult<T> Get(Services::Assets::IAssetsContract<>& contract) {
        auto answer = Await(Manager().GetAsset<T>(contract));
        EXPECT_TRUE(world.RunUntil([&] { return answer->done; }, 10));
        if (answer->error) {
            std::rethrow_exception(answer->error);
        }
        return answer->result;
    }

    Implementations::Assets::AssetsManager& Manager() { return container.Resolve<Implementations::Assets::AssetsManager>(); }
    Services::Assets::AssetsService& Service() { return container.Resolve<Services::Assets::AssetsService>(); }
    Implementations::Assets::AddressableInstantiateProvider& Instantiator() {
        return container.Resolve<Implementations::Assets::AddressableInstantiateProvider>();
    }

    testing_support::TestWorld world;
    testing_support::ContentFolder folder;
    std::unique_ptr<platform::ContentLibrary> library;
    std::unique_ptr<platform::AssetDelivery> delivery;
    platform::Container container;
};

}  // namespace assets_testing
