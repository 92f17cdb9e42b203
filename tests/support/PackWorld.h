#pragma once

#include "app/GameTypeRegistry.h"
#include "assets/AssetsManager.h"
#include "enemies/EnemyBody.h"
#include "player/PlayerController.h"
#include "support/GameServices.h"
#include "support/PhysicsTestWorld.h"

#include "platform/assets/AssetDelivery.h"
#include "platform/content/ContentChecks.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/RenderAssets.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The pack's own templates and level objects, built the way a level builds
// them, headless in the physics world and the frame loop, with the game's
// services (the real asset service, so shells and effects come from the
// pack) over a memory store.
struct PackWorld : GameServices {
    static constexpr const char* Vehicle = "6cc5e5cb59384e392e67792e5452ff77";
    static constexpr const char* Soldier = "7c1d5e2a9b3f4c6d8e0f1a2b3c4d5e6f";
    static constexpr const char* Crate = "f3fd135f14cd4826b7b814ce2284de1e";
    static constexpr const char* Fence = "4e9da59697674773a1af38dff5a8a4bf";
    static constexpr const char* Hideout = "a3a0e0e6df6a4a1da8169859994199f7";
    static constexpr const char* Pipes = "aafb0787fbe24bc2a978836e3b00dde8";
    static constexpr const char* Helicopter = "5d7879f39ed14fb1bd4c9e007f1beb08";

    using Json = nlohmann::json;

    PackWorld() {
        app::RegisterAllTypes();
        BindPackAssets(library, delivery, world.world);
        platform::RenderAssets::UseLibrary(&library);
    }
    ~PackWorld() { platform::RenderAssets::UseLibrary(nullptr); }
    PackWorld(const PackWorld&) = delete;
    PackWorld& operator=(const PackWorld&) = delete;

    // An object of a scene: a pack template at a position, turned about y.
    static Json Instance(const char* guid, const char* id, const char* name, platform::Vector3 position,
                         float yaw = 0.0f) {
        return Json{{"template", guid},
                    {"id", id},
                    {"name", name},
                    {"position", {position.x, position.y, position.z}},
                    {"rotation", {0.0f, yaw, 0.0f}}};
    }

    // The pack's vehicle on a straight route from `from` to `to`, at rest.
    static Json VehicleOnRoute(platform::Vector3 from, platform::Vector3 to) {
        return Json::array(
            {Json{{"id", "route"},
                  {"name", "Route"},
                  {"components",
                   {{{"type", "Spline"},
                     {"_shape",
                      {{"type", "CatmullRom"},
                       {"closed", false},
                       {"points", {{from.x, from.y, from.z}, {to.x, to.y, to.z}}}}}}}}},
             Json{{"template", Vehicle},
                  {"id", "playerVehicle"},
                  {"name", "Player Vehicle"},
                  {"overrides",
                   {{{"target", "follower"},
                     {"component", "SplineFollower"},
                     {"field", "_spline"},
                     {"value", {{"ref", "route"}, {"component", "Spline"}}}}}}}});
    }

    // A static ground box on the default layer, its top at `top`.
    static Json Ground(float top = 0.0f) {
        return Json{{"id", "ground"},
                    {"name", "Ground"},
                    {"position", {0.0f, top - 0.5f, 0.0f}},
                    {"components", {{{"type", "BoxCollider"}, {"_size", {200, 1, 200}}}}}};
    }

    // The objects of a shipped level's fight spot with these ids, as authored
    // (in the spot's own frame).
    static Json LevelObjects(int level, const std::vector<std::string>& ids) {
        std::ifstream in(std::string(IRONROUTE_SOURCE_CONTENT_DIR) + "/scenes/level" + std::to_string(level) + ".json");
        const Json scene = Json::parse(in);
        Json found = Json::array();
        for (const std::string& id : ids) {
            for (const Json& object : scene["objects"]) {
                for (const Json& child : object.value("children", Json::array())) {
                    if (child.value("id", "") == id) {
                        found.push_back(child);
                    }
                }
            }
        }
        if (found.size() != ids.size()) {
            throw std::runtime_error("level " + std::to_string(level) + " lacks some of the objects asked for");
        }
        return found;
    }

    // Builds a scene of these objects: its vehicle, if any, is the binding
    // every enemy and shell takes; then everything is injected and spawned.
    void Load(const Json& objects) {
        build = library.BuildSceneText("scenes/pack_test.json", Json{{"objects", objects}}.dump(), world.scene);
        player = InjectScene(build);
        for (platform::GameObject* root : build.roots) {
            world.scene.Spawn(*root);
        }
        world.Frames(1);
    }

    // The first component of type T on the named object or below it.
    template <class T>
    T& Get(const char* name) const {
        platform::GameObject* object = world.scene.Find(name);
        T* component = object != nullptr ? object->GetComponentInChildren<T>(true) : nullptr;
        if (component == nullptr) {
            throw std::runtime_error(std::string("no such part: ") + name);
        }
        return *component;
    }

    // The named object in any scene of the world (pooled shells and rockets
    // live in a scene of their own).
    platform::GameObject* FindAnywhere(std::string_view name) const {
        for (const auto& scene : world.world.Scenes()) {
            if (platform::GameObject* found = scene->Find(name)) {
                return found;
            }
        }
        return nullptr;
    }

    // The problems the content checks find in what Load built.
    std::vector<std::string> Problems() const {
        platform::ContentChecks checks("scenes/pack_test.json");
        for (const platform::Component* component : build.components) {
            checks.CheckObject("", typeid(*component), dynamic_cast<const void*>(component));
        }
        std::vector<std::string> texts;
        for (const platform::ContentIssue& issue : checks.Issues()) {
            texts.push_back(issue.pointer + ": " + issue.message);
        }
        return texts;
    }

    platform::ContentLibrary library{IRONROUTE_SOURCE_CONTENT_DIR};
    PhysicsTestWorld world;
    platform::AssetDelivery delivery{world.world, library, project};
    platform::Build build;
    Implementations::Characters::PlayerController* player = nullptr;
};

}  // namespace testing_support
