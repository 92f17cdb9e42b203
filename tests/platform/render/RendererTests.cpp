/*
 * Takes render data from its sources to the draw list: recipes become meshes, named materials fill
 * renderer slots, and a queue built for a camera picks what to draw and at which detail. Materials
 * and meshes are registered by name in a store shared by the whole process, so the fixture empties
 * it around each test. Renderers refer to those names and share the data until one of them writes
 * to a slot. Content checks and debug lines are covered at the end.
 */
#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/math/QuaternionMath.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugLines.h"
#include "platform/render/MeshRecipe.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SkinnedMeshRenderer.h"

#include "support/ContentFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace platform;
using testing_support::TestWorld;

namespace {

class RendererTest : public ::testing::Test {
protected:
    // The types are registered first because the content test reads MeshRecipe, Material and
    // MeshRenderer by name from JSON. Clearing removes names left by an earlier test, which could
    // otherwise be found instead of this test's own.
    void SetUp() override {
        RegisterRenderTypes();
        RenderAssets::Clear();
    }
    void TearDown() override { RenderAssets::Clear(); }

    // Sets the shape and the material slot, and leaves the other values at the defaults of
    // MeshPart.
    static MeshPart Part(MeshShape shape, int material = 0) {
        MeshPart part;
        part.shape = shape;
        part.material = material;
        return part;
    }

    TestWorld test;
};

TEST_F(RendererTest, IndexingAMaterialGivesThisRendererItsOwnCopyAndTouchesNoOtherRenderer) {
    RenderAssets::AddMaterial("body", Material{{0.2f, 0.3f, 0.4f, 1.0f}, {0, 0, 0, 1}, false});
    RenderAssets::AddMaterial("glow", Material{{1.0f, 0.2f, 0.1f, 0.0f}, {0, 0, 0, 1}, true});
    auto& first = test.Spawn("barrel 1").AddComponent<MeshRenderer>();
    auto& second = test.Spawn("barrel 2").AddComponent<MeshRenderer>();
    first.materials.SetAuthored({{"body"}, {"glow"}});
    second.materials.SetAuthored({{"body"}, {"glow"}});
    EXPECT_EQ(first.materials.SharedMaterial(1), second.materials.SharedMaterial(1)) << "authored slots are shared";

    // Indexing for writing makes the copy, while Shared and SharedMaterial only look. Here the
    // alpha goes from 0 to 0.45 in this renderer's copy, and both the second renderer and the
    // registered "glow" keep 0.
    first.materials[1].color.a = 0.45f;
    EXPECT_FLOAT_EQ(first.materials.Shared(1).color.a, 0.45f);
    EXPECT_FLOAT_EQ(first.materials.Shared(1).color.r, 1.0f) << "the copy keeps the rest of the material";
    EXPECT_FLOAT_EQ(second.materials.Shared(1).color.a, 0.0f);
    EXPECT_FLOAT_EQ(RenderAssets::GetMaterial("glow")->color.a, 0.0f);
    EXPECT_TRUE(first.materials.OwnsSlot(1));
    EXPECT_FALSE(first.materials.OwnsSlot(0)) << "only the slot written is copied";
    // Indexing again must give the same object. A new copy at each access would lose earlier
    // changes and leave references dangling.
    Material* copy = &first.materials[1];
    EXPECT_EQ(&first.materials[1], copy) << "the copy is made once";

    // A clone gets its own copy again; a shared material put in by code
    // replaces the slot for this renderer only.
    GameObject& clone = test.world.Clone(first.GetGameObject(), nullptr);
    auto& cloned = *clone.GetComponent<MeshRenderer>();
    // The clone starts from a renderer that already owns slot 1. If the two shared that copy, this
    // write would turn the first renderer's 0.45 into 0.75.
    cloned.materials[1].color.a = 0.75f;
    EXPECT_FLOAT_EQ(first.materials.Shared(1).color.a, 0.45f);
    const auto wreck = std::make_shared<Material>(Material{{0.1f, 0.1f, 0.1f, 1.0f}, {0, 0, 0, 1}, false});
    // Goes into slot 0 without a copy: the renderer then holds the very same object as the caller.
    first.SetMaterial(wreck);
    EXPECT_EQ(first.materials.SharedMaterial(0), wreck);
    EXPECT_EQ(second.materials.SharedMaterial(0), RenderAssets::GetMaterial("body"));
    // Assigning a list replaces both slots, including the copy this renderer owned, and makes them
    // shared again.
    first.materials = {wreck, wreck};
    // GetMaterial gives slot 0 for writing, so it copies first, and the green of wreck stays at
    // 0.1.
    first.GetMaterial().color.g = 1.0f;
    EXPECT_FLOAT_EQ(wreck->color.g, 0.1f) << "an assigned list is shared until written too";

    // There are two slots, 0 and 1. An index past the end throws and does not add a slot.
    EXPECT_THROW(first.materials[2], std::out_of_range);
}

TEST_F(RendererTest, RecipesBuildEveryShapeIntoSlotsWithBoundsThatHoldThem) {
    MeshRecipe recipe;
    for (MeshShape shape : {MeshShape::Box, MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder,
                            MeshShape::Cone, MeshShape::Plane}) {
        // Each shape gets a recipe of its own, so a failure can be traced to one shape and the
        // bounds are not widened by another.
        MeshRecipe one;
        one.parts.push_back(Part(shape));
        const auto mesh = Mesh::FromRecipe(one);
        EXPECT_GT(mesh->TriangleCount(), 0u) << static_cast<int>(shape);
        for (const MeshVertex& vertex : mesh->Vertices()) {
            // Checks that each normal is finite and of length 1. A triangle without area could
            // give a zero or NaN normal, which would spoil the lighting.
            ASSERT_TRUE(std::isfinite(vertex.normal.x) && std::abs(glm::length(vertex.normal) - 1) < 1e-4f);
            ASSERT_TRUE(mesh->LocalBounds().Contains(vertex.position));
        }
    }
    // An L-shaped (concave) outline given clockwise: 4 triangles per cap, 2 per side.
    MeshPart ell = Part(MeshShape::Extrusion, 1);
    // Six corners, with the inner one at (1, 1). Joining the corners as a fan from an arbitrary
    // one could cover the notch, so the triangle count and slots below are checked on this shape.
    ell.outline = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    ell.depth = 0.5f;
    MeshPart box = Part(MeshShape::Box);
    box.size = {2, 1, 4};
    // Lifts the box by half its height of 1, so that it stands on y 0.
    box.position = {0, 0.5f, 0};
    box.rotation = {0, 90, 0};
    // The extrusion comes first in the list but uses slot 1. The order of the submeshes must
    // therefore follow the slot numbers, not the order of the parts.
    recipe.parts = {ell, box};
    const auto mesh = Mesh::FromRecipe(recipe);
    ASSERT_EQ(mesh->SubMeshes().size(), 2u);
    EXPECT_EQ(mesh->SubMeshes()[0].indexCount, 12u * 3) << "slot 0 holds the box";
    // Two caps of 4 triangles and six sides of 2 make 20 triangles, or 60 indices.
    EXPECT_EQ(mesh->SubMeshes()[1].indexCount, (4u * 2 + 6u * 2) * 3) << "slot 1 the extrusion";
    // The slots lie one after the other in a single index list, so slot 1 starts after the box's
    // 36 indices.
    EXPECT_EQ(mesh->SubMeshes()[1].firstIndex, 12u * 3);
    const Bounds bounds = mesh->LocalBounds();
    EXPECT_NEAR(bounds.Min().x, -2, 1e-5f) << "the box is turned a quarter: its 4 m run along x";
    EXPECT_NEAR(bounds.Max().x, 2, 1e-5f);
    EXPECT_NEAR(bounds.Max().y, 2, 1e-5f) << "the outline reaches y 2";

    MeshPart broken = Part(MeshShape::Sphere);
    broken.radius = -1;
    broken.segments = -5;
    // Values out of range must still give a mesh that can be drawn, without a crash or an endless
    // loop.
    const auto folded = Mesh::FromRecipe(MeshRecipe{{broken}});
    EXPECT_EQ(folded->TriangleCount(), 12u) << "segments are held to 3 or more";
    EXPECT_EQ(folded->LocalBounds().Size(), Vector3(0.0f)) << "a negative radius folds to a point";
}

TEST_F(RendererTest, SkinnedPartsFollowTheirBonesAndHiddenRenderersLeaveTheQueue) {
    MeshPart head = Part(MeshShape::Sphere);
    // An index into the renderer's list of bones, set further down. The body names no bone and
    // stays with the soldier.
    head.bone = 0;
    head.radius = 0.25f;
    MeshPart body = Part(MeshShape::Box);
    RenderAssets::AddMesh("soldier", MeshRecipe{{head, body}});
    GameObject& soldier = test.Spawn("soldier");
    soldier.GetTransform().SetPosition({0, 0, 10});
    GameObject& bone = test.Spawn("head", &soldier);
    bone.GetTransform().SetLocalPosition({0, 1.5f, 0});
    auto& skinned = soldier.AddComponent<SkinnedMeshRenderer>();
    skinned.mesh = {"soldier"};
    skinned.bones = {Handle<Transform>(bone.GetTransform())};
    // The bone is 1.5 above the soldier and the head's radius is 0.25, so the top is at 1.75.
    EXPECT_NEAR(skinned.WorldBounds().Max().y, 1.75f, 1e-4f);
    // Sets a world position. The head now reaches x 3 + 0.25, which shows that the bounds are
    // worked out from where the bone is now.
    bone.GetTransform().SetPosition({3, 0, 10});
    EXPECT_NEAR(skinned.WorldBounds().Max().x, 3.25f, 1e-4f) << "the head went with its bone";

    GameObject& eye = test.Spawn("camera");
    auto& camera = eye.AddComponent<Camera>();
    RenderQueue queue;
    // Nothing has turned the camera, so it looks along positive z, where the soldier stands at 10.
    // Build is called again after each change because the queue holds the result of its last
    // build.
    queue.Build(camera);
    EXPECT_EQ(queue.Opaque().size(), 2u) << "one item per part of a skinned mesh";
    skinned.SetEnabled(false);
    queue.Build(camera);
    EXPECT_TRUE(queue.Opaque().empty());
    // Each switch is turned back on before the next is tried, so that every empty queue has a
    // single cause.
    skinned.SetEnabled(true);
    soldier.SetActive(false);
    queue.Build(camera);
    EXPECT_TRUE(queue.Opaque().empty());
    soldier.SetActive(true);
    eye.GetTransform().SetRotation(Euler(0, 180, 0));
    queue.Build(camera);
    EXPECT_TRUE(queue.Opaque().empty());
    // Culling counts renderers, not items: the soldier has two parts but is counted once.
    EXPECT_EQ(queue.CulledCount(), 1u) << "behind the camera";
}

TEST_F(RendererTest, SmallOnScreenMeshesDrawCoarserDetailsThatKeepTheirSlotsAndBones) {
    MeshPart head = Part(MeshShape::Sphere, 1);
    head.bone = 0;
    MeshPart wheel = Part(MeshShape::Cylinder);
    wheel.segments = 20;
    const auto mesh = Mesh::FromRecipe(MeshRecipe{{Part(MeshShape::Box), head, wheel}});
    ASSERT_FALSE(mesh->CoarserDetails().empty());
    // Starts at the full mesh and moves along with the loop, so each detail is compared with the
    // one just before it and not only with the original.
    const Mesh* finer = mesh.get();
    for (const auto& detail : mesh->CoarserDetails()) {
        EXPECT_LT(detail->TriangleCount(), finer->TriangleCount());
        EXPECT_GT(detail->RoundingError(), finer->RoundingError());
        ASSERT_EQ(detail->SubMeshes().size(), mesh->SubMeshes().size());
        ASSERT_EQ(detail->Parts().size(), mesh->Parts().size());
        // Parts must keep their order, slot and bone at each level. Otherwise a far-off model
        // would take the wrong materials or follow the wrong bones.
        for (std::size_t i = 0; i < mesh->Parts().size(); ++i) {
            EXPECT_EQ(detail->Parts()[i].slot, mesh->Parts()[i].slot);
            EXPECT_EQ(detail->Parts()[i].bone, mesh->Parts()[i].bone);
        }
        EXPECT_EQ(detail->Parts()[0].indexCount, mesh->Parts()[0].indexCount) << "the box is no coarser";
        finer = detail.get();
    }
    // A box has no round surface to simplify, so it gets no coarser levels at all.
    EXPECT_TRUE(Mesh::FromRecipe(MeshRecipe{{Part(MeshShape::Box)}})->CoarserDetails().empty());
    MeshPart few = Part(MeshShape::Cylinder);
    few.segments = 6;
    EXPECT_TRUE(Mesh::FromRecipe(MeshRecipe{{few}})->CoarserDetails().empty()) << "6 segments is as coarse as it gets";

    // The queue sizes each renderer on screen: near ones (or big ones) at
    // full detail, far ones at the coarsest, every slot still drawn.
    RenderAssets::AddMesh("unit", MeshRecipe{{Part(MeshShape::Box), Part(MeshShape::Sphere, 1)}});
    const auto unit = RenderAssets::GetMesh("unit");
    // Places one renderer of the "unit" mesh straight ahead of the camera. Its size on screen goes
    // with scale divided by distance.
    auto place = [&](const char* name, float z, float scale) {
        GameObject& object = test.Spawn(name);
        object.GetTransform().SetPosition({0, 0, z});
        object.GetTransform().SetLocalScale(Vector3(scale));
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = {"unit"};
        return &renderer;
    };
    // The three ratios are 1/4 = 0.25, 1/300 = 0.003 and 40/300 = 0.13. Distance alone would make
    // the last two equal, so the scale has to count as well.
    place("near", 4, 1);
    place("far", 300, 1);
    place("far and big", 300, 40);
    auto& camera = test.Spawn("camera").AddComponent<Camera>();
    RenderQueue queue;
    queue.Build(camera);
    // Three renderers with two slots each; a coarser detail must not lose a slot.
    ASSERT_EQ(queue.Opaque().size(), 6u);
    // The details run from finer to coarser, as the loop above checks, so the last is the
    // coarsest.
    const Mesh* coarsest = unit->CoarserDetails().back().get();
    EXPECT_EQ(queue.Opaque()[0].mesh, unit.get()) << "near";
    EXPECT_EQ(queue.Opaque()[1].mesh, unit.get());
    std::size_t coarse = 0;
    for (const DrawItem& item : queue.Opaque()) {
        coarse += item.mesh == coarsest ? 1 : 0;
    }
    EXPECT_EQ(coarse, 2u) << "only the small far one is drawn coarsest";
    // Two renderers at full detail and one at the coarsest. Adding up the full meshes would give
    // too high a number.
    EXPECT_EQ(queue.TriangleCount(), unit->TriangleCount() * 2 + coarsest->TriangleCount())
        << "the count is of what is drawn";
}

TEST_F(RendererTest, ContentNamesRenderersWithoutAMeshAndSlotsOutOfRange) {
    testing_support::ContentFolder folder;
    // The box names no material and so uses slot 0, while the cylinder uses slot 1. A renderer of
    // this mesh therefore needs two materials.
    folder.Add("hull", "config", "meshes/hull.json", R"({"type": "MeshRecipe", "parts": [
        {"shape": "box", "size": [2, 1, 4]},
        {"shape": "cylinder", "radius": 0.4, "material": 1}]})");
    folder.Add("paint", "config", "materials/paint.json", R"({"type": "Material", "color": [0.3, 0.4, 0.2, 1]})");
    // Two separate mistakes in one recipe, both of which must be reported; validation may not stop
    // at the first.
    folder.Add("bad mesh", "config", "meshes/bad.json", R"({"type": "MeshRecipe", "parts": [
        {"shape": "sphere", "radius": -1}, {"shape": "cube"}]})");
    // The numbers in the expected messages are positions in this list: ok is 0, bare 1, short 2
    // and wrong 3. The last has its mesh and material swapped, so both names exist but are of the
    // wrong type.
    folder.Add("level", "scene", "scenes/level.json", R"({"objects": [
        {"id": "ok", "components": [{"type": "MeshRenderer", "mesh": "hull", "materials": ["paint", "paint"]}]},
        {"id": "bare", "components": [{"type": "MeshRenderer", "materials": ["paint"]}]},
        {"id": "short", "components": [{"type": "MeshRenderer", "mesh": "hull", "materials": ["paint"]}]},
        {"id": "wrong", "components": [{"type": "MeshRenderer", "mesh": "paint", "materials": ["hull"]}]}]})");
    ContentLibrary library(folder.Root());
    std::vector<std::string> texts;
    for (const ContentIssue& issue : library.ValidateAll()) {
        texts.push_back(issue.Text());
    }
    // Looks for a message that begins with the given text, so wording that follows the checked
    // part may change freely.
    auto has = [&](const std::string& start) {
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(has("scenes/level.json: /objects/1/components/0: a renderer needs a mesh"));
    EXPECT_TRUE(has("scenes/level.json: /objects/2/components/0/materials: material slot 1 of mesh hull is out of range"));
    EXPECT_TRUE(has("scenes/level.json: /objects/3/components/0/mesh: GUID paint (materials/paint.json) is not a MeshRecipe"));
    EXPECT_TRUE(has("scenes/level.json: /objects/3/components/0/materials/0: GUID hull (meshes/hull.json) is not a Material"));
    EXPECT_TRUE(has("meshes/bad.json: /parts/0/radius: radius must not be negative"));
    EXPECT_TRUE(has("meshes/bad.json: /parts/1/shape"));
    // The exact count shows that the correct object and the good files raise no issue, and that no
    // mistake is reported twice.
    EXPECT_EQ(texts.size(), 6u) << ::testing::PrintToString(texts);

    // Meshes come from the pack once per recipe GUID.
    RenderAssets::UseLibrary(&library);
    const auto hull = RenderAssets::GetMesh("hull");
    ASSERT_NE(hull, nullptr);
    // The same pointer must come back, so renderers that name one recipe share a single mesh.
    EXPECT_EQ(RenderAssets::GetMesh("hull"), hull);
    EXPECT_EQ(hull->SubMeshes().size(), 2u);
    // A recipe that failed validation gives null, not a partly built mesh.
    EXPECT_EQ(RenderAssets::GetMesh("bad mesh"), nullptr);
    EXPECT_FLOAT_EQ(RenderAssets::GetMaterial("paint")->color.g, 0.4f);
}

}  // namespace

namespace {

TEST(DebugLines, CollectOnlyWhileShownSoHeadlessRunsKeepNothing) {
    // The switch is static and other code may have left it on, so the test sets its own starting
    // state.
    platform::DebugLines::SetShown(false);
    platform::DebugLines::AddBox({{0, 0, 0}, {1, 1, 1}}, {1, 0, 0, 1});
    EXPECT_TRUE(platform::DebugLines::Lines().empty());
    platform::DebugLines::SetShown(true);
    platform::DebugLines::AddBox({{0, 0, 0}, {1, 1, 1}}, {1, 0, 0, 1});
    // One line for each of the 12 edges of a box; the box added while hidden must not turn up
    // later.
    EXPECT_EQ(platform::DebugLines::Lines().size(), 12u);
    // Hiding also drops the lines already collected, and leaves the switch off for the tests that
    // follow.
    platform::DebugLines::SetShown(false);
    EXPECT_TRUE(platform::DebugLines::Lines().empty());
}

}  // namespace
