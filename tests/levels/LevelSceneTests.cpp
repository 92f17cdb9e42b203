#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
const std::filesystem::path ContentPack = IRONROUTE_SOURCE_CONTENT_DIR;

Json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

bool HasComponent(const Json& object, const std::string& type) {
    for (const Json& component : object.value("components", Json::array())) {
        if (component.value("type", "") == type) {
            return true;
        }
    }
    return false;
}

Json FindById(const Json& object, const std::string& id) {
    if (object.value("id", "") == id) {
        return object;
    }
    for (const Json& child : object.value("children", Json::array())) {
        if (Json found = FindById(child, id); !found.is_null()) {
            return found;
        }
    }
    return nullptr;
}

Json FindComponent(const Json& object, const std::string& type) {
    for (const Json& component : object.value("components", Json::array())) {
        if (component.value("type", "") == type) {
            return component;
        }
    }
    for (const Json& child : object.value("children", Json::array())) {
        if (Json found = FindComponent(child, type); !found.is_null()) {
            return found;
        }
    }
    return nullptr;
}

// How many fight-spot marks the display's progress bar shows for a level.
std::size_t MarksOnTheDisplay(const std::string& level) {
    const Json hud = Read(ContentPack / "templates/hud.json")["root"];
    const Json counter = FindComponent(hud, "PathCounter");
    if (counter.is_null() || !counter["_spots"].contains(level)) {
        return 0;
    }
    const Json marks = FindById(hud, counter["_spots"][level]["ref"].get<std::string>());
    return marks.is_null() ? 0 : marks.value("children", Json::array()).size();
}

// The level scene of every entry in the level table: the first scene of its set.
std::vector<std::pair<std::string, Json>> LevelScenes() {
    const Json catalog = Read(ContentPack / "catalog.json");
    const Json table = Read(ContentPack / "configs/loading.json");
    std::vector<std::pair<std::string, Json>> scenes;
    for (const auto& [name, entry] : table["_scenes"].items()) {
        const std::string guid = entry["_loadingParameters"][0]["_assetReference"];
        scenes.emplace_back(name, Read(ContentPack / catalog["assets"][guid]["file"].get<std::string>()));
    }
    return scenes;
}

// What the vehicle, enemy and route work builds on: each level names its
// route "Route" (a spline of its own), has two to four fight areas "Spot N"
// numbered from 1, each with cover that blocks (a collider on every piece),
// and brings its own sun and sky. The display marks each spot on the progress bar.
TEST(LevelScenes, EveryLevelHasItsSunItsRouteAndTwoToFourSpotsWithSolidCover) {
    const auto scenes = LevelScenes();
    ASSERT_EQ(scenes.size(), 6u);
    const Json catalog = Read(ContentPack / "catalog.json");
    for (const auto& [name, scene] : scenes) {
        SCOPED_TRACE(name);
        int suns = 0;
        int routes = 0;
        std::vector<int> spots;
        for (const Json& object : scene["objects"]) {
            const std::string objectName = object.value("name", "");
            suns += HasComponent(object, "Light") ? 1 : 0;
            if (objectName == "Route") {
                ++routes;
                EXPECT_TRUE(HasComponent(object, "Spline"));
            }
            std::smatch match;
            if (std::regex_match(objectName, match, std::regex("Spot ([0-9]+)"))) {
                spots.push_back(std::stoi(match[1]));
                int covers = 0;
                for (const Json& cover : object.value("children", Json::array())) {
                    if (!cover.value("name", "").starts_with("Cover")) {
                        continue;  // the fight: its group, look target and enemies
                    }
                    ++covers;
                    const std::string file = catalog["assets"][cover.value("template", "")]["file"];
                    const Json root = Read(ContentPack / file)["root"];
                    EXPECT_TRUE(HasComponent(root, "BoxCollider") || HasComponent(root, "SphereCollider"))
                        << file << " in " << objectName << " stops nothing";
                    EXPECT_FALSE(HasComponent(root, "Rigidbody")) << file << " must stand still";
                }
                EXPECT_GT(covers, 0) << objectName << " has no cover";
            }
        }
        EXPECT_EQ(suns, 1);
        EXPECT_EQ(routes, 1);
        ASSERT_GE(spots.size(), 2u);
        ASSERT_LE(spots.size(), 4u);
        EXPECT_EQ(MarksOnTheDisplay(name), spots.size());
        for (std::size_t i = 0; i < spots.size(); ++i) {
            EXPECT_EQ(spots[i], static_cast<int>(i) + 1);
        }
    }
}

}  // namespace
