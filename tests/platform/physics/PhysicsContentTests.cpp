/*
 * Checks that physics components and settings written as JSON are built, validated and applied.
 * The fixture registers the physics types and owns a content folder; a test writes its files there
 * first and then opens a ContentLibrary on the folder's root. From there one test builds a scene
 * and simulates it, one collects the validation messages, and one loads a settings asset and hands
 * it to the physics world.
 */
#include "support/PhysicsTestWorld.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsTypes.h"
#include "support/ContentFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;
using PhysicsTest = testing_support::PhysicsTestWorld;

namespace {

// A new fixture is made for each test, so files written by one are not seen through the folder
// member of another.
class PhysicsContent : public ::testing::Test {
protected:
    // The JSON names components by type, so the types must be registered before a library reads
    // any content. This runs again for each test in the same process and so has to bear
    // repetition.
    PhysicsContent() { RegisterPhysicsTypes(); }

    // Opens a new library on each call, so it must come after the files are written. It returns
    // the text of every issue found, not just the first.
    std::vector<std::string> Problems() {
        ContentLibrary library(folder.Root());
        std::vector<std::string> texts;
        for (const ContentIssue& issue : library.ValidateAll()) {
            texts.push_back(issue.Text());
        }
        return texts;
    }

    // Matches a part of the message, so an expectation can leave out the file name or the end of
    // the text.
    static bool Has(const std::vector<std::string>& problems, const std::string& part) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& text) { return text.find(part) != std::string::npos; });
    }

    testing_support::ContentFolder folder;
};

TEST_F(PhysicsContent, AuthoredBodiesCollidersAndJointsBuildAndSimulate) {
    // The scene is passed in as text and refers to no assets, so an empty catalog is enough.
    folder.Write("catalog.json", R"({"assets": {}})");
    PhysicsTest test;
    ContentLibrary library(folder.Root());
    // The ground's centre offset of -0.5 and height of 1 put its top at y = 0, on which the
    // resting height of the barrel is based.
    const Build build = library.BuildSceneText("scenes/yard.json", R"({"objects": [
        {"id": "ground", "components": [{"type": "BoxCollider", "_size": [20, 1, 20], "_center": [0, -0.5, 0]}]},
        {"id": "barrel", "tag": "ExplosiveObject", "layer": 3, "position": [0, 3, 0], "components": [
            {"type": "Rigidbody", "_mass": 40, "_drag": 0.1},
            {"type": "CapsuleCollider", "_radius": 0.4, "_height": 1.2, "_direction": 1},
            {"type": "SphereCollider", "_isTrigger": true, "_radius": 0}]},
        {"id": "rock", "position": [5, 0.5, 0], "components": [
            {"type": "MeshCollider", "_points": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]]}]},
        {"id": "arm", "position": [0, 5, 0], "components": [
            {"type": "Rigidbody"}, {"type": "BoxCollider"},
            {"type": "Joint", "_kind": "Hinge", "_axis": [0, 0, 1], "_lowLimit": -45, "_highLimit": 45}]}]})",
                                               test.scene);
    // The build hands back its root objects, which are spawned into the scene before they are
    // looked up and simulated.
    for (GameObject* root : build.roots) {
        test.scene.Spawn(*root);
    }
    GameObject& barrel = *test.scene.Find("barrel");
    EXPECT_FLOAT_EQ(barrel.GetComponent<Rigidbody>()->Mass(), 40.0f);
    EXPECT_TRUE(barrel.GetComponent<SphereCollider>()->IsTrigger());
    // The layer is authored on the object and must be visible through its collider.
    EXPECT_EQ(barrel.GetComponent<CapsuleCollider>()->Layer(), 3);
    test.Steps(100);
    // The capsule is 1.2 high in all, round ends included, so standing upright on y = 0 its centre
    // is at 0.6.
    EXPECT_NEAR(barrel.GetTransform().Position().y, 0.6f, 0.05f) << "the barrel stands on the ground";
    // The arm starts at y = 5 with nothing beneath it; without the joint it would fall during the
    // 100 steps.
    EXPECT_NEAR(test.scene.Find("arm")->GetTransform().Position().y, 5.0f, 0.05f) << "the hinge holds the arm";
}

TEST_F(PhysicsContent, BadSizesMassesAndLayerNamesAreErrorsNamingFileAndPath) {
    // Each component breaks one rule, and its place in the list is the number in the reported
    // path: the mass of 0 is the fifth entry, hence components/4. All five must be reported from
    // one validation.
    folder.Add("scene", "scene", "scenes/bad.json", R"({"objects": [{"id": "x", "components": [
        {"type": "BoxCollider", "_size": [1, -2, 1]},
        {"type": "SphereCollider", "_radius": -0.5},
        {"type": "CapsuleCollider", "_direction": 3},
        {"type": "MeshCollider", "_points": []},
        {"type": "Rigidbody", "_mass": 0}]}]})");
    // The name in "ignores" matches no layer, and the message must quote both the layer and the
    // unknown name.
    folder.Add("settings", "config", "configs/physics.json", R"({"type": "PhysicsSettings", "layers": [
        {"name": "Hittable", "index": 3, "ignores": ["Ragdol"]}]})");
    folder.Add("clash", "config", "configs/clash.json", R"({"type": "PhysicsSettings", "layers": [
        {"name": "Hittable", "index": 3}, {"name": "Props", "index": 3}, {"name": "Far", "index": 40}]})");
    const std::vector<std::string> problems = Problems();
    EXPECT_TRUE(Has(problems, "scenes/bad.json: /objects/0/components/0/_size: every component must be")) << problems.size();
    EXPECT_TRUE(Has(problems, "/objects/0/components/1/_radius: must be a finite number of 0 or more"));
    EXPECT_TRUE(Has(problems, "/objects/0/components/2/_direction: must be 0 (x), 1 (y) or 2 (z)"));
    EXPECT_TRUE(Has(problems, "/objects/0/components/3/_points: must list at least one point"));
    EXPECT_TRUE(Has(problems, "/objects/0/components/4/_mass: must be a finite number greater than 0"));
    EXPECT_TRUE(Has(problems, "configs/physics.json: /layers: layer \"Hittable\" ignores unknown layer \"Ragdol\""));
    // Index 40 belongs to the third layer, so the path says /layers/2.
    EXPECT_TRUE(Has(problems, "configs/clash.json: /layers/2/index: must be a layer from 0 to 31"));
}

TEST_F(PhysicsContent, TheSettingsAssetSetsGravityAndTheLayerMatrix) {
    // Ragdoll lists both Hittable and itself, while Hittable lists nothing.
    folder.Add("settings", "config", "configs/physics.json", R"({"type": "PhysicsSettings", "gravity": [0, -20, 0],
        "layers": [{"name": "Hittable", "index": 3}, {"name": "Ragdoll", "index": 9, "ignores": ["Hittable", "Ragdoll"]}]})");
    ContentLibrary library(folder.Root());
    const auto settings = library.LoadConfig<PhysicsSettings>("settings");
    PhysicsTest test;
    test.physics.Apply(*settings);
    EXPECT_EQ(test.physics.Gravity(), Vector3(0, -20, 0));
    // Only layer 9 names layer 3, yet the question is put the other way round: one entry has to
    // separate the pair in both orders.
    EXPECT_TRUE(test.physics.GetIgnoreLayerCollision(3, 9));
    EXPECT_TRUE(test.physics.GetIgnoreLayerCollision(9, 9));
    // Being ignored by another layer must not stop a layer from colliding with itself.
    EXPECT_FALSE(test.physics.GetIgnoreLayerCollision(3, 3));
    // This name does not appear in the asset, so it has to resolve without being authored.
    EXPECT_EQ(settings->LayerIndex("IgnoreCasts"), 2);
}

}  // namespace
