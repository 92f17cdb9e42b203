/*
 * Keeps the list of enabled renderers, checks their authored content and works out where their
 * meshes stand in the world. CheckRenderer follows the GUIDs to their configs and compares the
 * slots and bones a mesh uses with the lists the renderer has. At run time, enabling puts a
 * renderer in the shared list, and GetMesh fetches a mesh when the GUID has changed. WorldBounds
 * builds on GetMesh and the virtual PartMatrix, so plain and skinned renderers share it.
 */
#include "platform/render/Renderer.h"

#include "platform/content/Catalog.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentFile.h"
#include "platform/content/DecodeContext.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace platform {
namespace {

std::vector<Renderer*>& VisibleRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

// The configuration asset a GUID names, when it is a readable config of
// `type`; otherwise reports why at the current pointer and gives null.
std::optional<Json> ReadConfig(const std::string& guid, std::string_view type, DecodeContext& context) {
    const CatalogEntry* entry = context.GetCatalog().Find(guid);
    if (entry == nullptr) {
        return std::nullopt;  // the field's own decoding reports unknown GUIDs
    }
    if (entry->kind != AssetKind::Config) {
        context.Error("GUID " + guid + " is a " + std::string(AssetKindName(entry->kind)) + ", not a " +
                      std::string(type));
        return std::nullopt;
    }
    try {
        Json json = ReadContent(context.GetCatalog().PathOf(*entry), entry->file.generic_string());
        // The object test comes first because value() throws on other kinds of JSON.
        if (!json.is_object() || json.value("type", "") != type) {
            context.Error("GUID " + guid + " (" + entry->file.generic_string() + ") is not a " + std::string(type));
            return std::nullopt;
        }
        return json;
    } catch (const ContentError&) {
        return std::nullopt;  // that file reports its own problems
    }
}

}  // namespace

void Renderer::Describe(TypeSchema<Renderer>& schema) {
    schema.Field("mesh", &Renderer::mesh).Field("materials", &Renderer::materials).CheckJson(&CheckRenderer);
}

void CheckRenderer(const Json& object, DecodeContext& context) {
    const auto meshField = object.find("mesh");
    if (meshField == object.end() || !meshField->is_string() || meshField->get<std::string>().empty()) {
        // A missing, null or empty mesh gets this message; another kind of value, such as a
        // number, ends the check here without one.
        if (meshField == object.end() || meshField->is_null() || meshField->is_string()) {
            context.Error("a renderer needs a mesh: set \"mesh\" to a mesh recipe GUID");
        }
        return;
    }
    const auto materialsField = object.find("materials");
    const std::size_t materialCount =
        materialsField != object.end() && materialsField->is_array() ? materialsField->size() : 0;
    if (materialsField != object.end() && materialsField->is_array()) {
        const auto scope = context.Enter("materials");
        for (std::size_t i = 0; i < materialsField->size(); ++i) {
            const Json& guid = (*materialsField)[i];
            // An empty GUID is not looked up, but it still counts as a slot in materialCount.
            if (guid.is_string() && !guid.get<std::string>().empty()) {
                const auto item = context.Enter(i);
                // Called for its error reports alone; the config it returns is dropped.
                ReadConfig(guid.get<std::string>(), "Material", context);
            }
        }
    }
    std::optional<Json> recipe;
    {
        const auto scope = context.Enter("mesh");
        recipe = ReadConfig(meshField->get<std::string>(), "MeshRecipe", context);
    }
    if (!recipe || !recipe->contains("parts") || !(*recipe)["parts"].is_array()) {
        return;
    }
    int slots = 0;
    int bones = 0;
    // Both totals are one above the highest index used. Parts with materials 0 and 2 give slots =
    // 3, so a renderer with two materials fails on slot 2. A part that names no material uses slot
    // 0; one that names no bone counts as -1 and adds nothing.
    for (const Json& part : (*recipe)["parts"]) {
        if (part.is_object()) {
            const Json slot = part.value("material", Json(0));
            const Json bone = part.value("bone", Json(-1));
            slots = std::max(slots, slot.is_number_integer() ? slot.get<int>() + 1 : 1);
            bones = std::max(bones, bone.is_number_integer() ? bone.get<int>() + 1 : 0);
        }
    }
    // Even a recipe with an empty parts list asks for one material.
    slots = std::max(slots, 1);
    if (static_cast<std::size_t>(slots) > materialCount) {
        const auto scope = context.Enter("materials");
        context.Error("material slot " + std::to_string(slots - 1) + " of mesh " + meshField->get<std::string>() +
                      " is out of range: the renderer has " + std::to_string(materialCount) + " materials");
    }
    // A mesh whose parts name no bone needs no "bones" field.
    if (bones > 0) {
        const auto bonesField = object.find("bones");
        const std::size_t boneCount = bonesField != object.end() && bonesField->is_array() ? bonesField->size() : 0;
        if (static_cast<std::size_t>(bones) > boneCount) {
            const auto scope = context.Enter("bones");
            context.Error("bone " + std::to_string(bones - 1) + " of mesh " + meshField->get<std::string>() +
                          " is out of range: the renderer has " + std::to_string(boneCount) + " bones");
        }
    }
}

// The copy shares the built mesh but is not in the visible list; it joins through its own
// OnEnable.
Renderer::Renderer(const Renderer& other)
    : Component(other), mesh(other.mesh), materials(other.materials), _mesh(other._mesh), _meshGuid(other._meshGuid),
      _meshSetInCode(other._meshSetInCode) {}

// Covers a renderer destroyed while still listed, which would leave a dangling pointer; after
// OnDisable it finds nothing to erase.
Renderer::~Renderer() { std::erase(VisibleRenderers(), this); }

void Renderer::OnEnable() {
    auto& renderers = VisibleRenderers();
    // A second entry would make the renderer be drawn twice.
    if (std::find(renderers.begin(), renderers.end(), this) == renderers.end()) {
        renderers.push_back(this);
    }
}

void Renderer::OnDisable() { std::erase(VisibleRenderers(), this); }

const std::vector<Renderer*>& Renderer::AllVisible() { return VisibleRenderers(); }

std::shared_ptr<const Mesh> Renderer::GetMesh() const {
    // The GUID is remembered even when the lookup gives null, so a failed mesh is not asked for
    // again until `mesh.guid` changes. Both start out empty when no mesh is named, which gives
    // null without a lookup.
    if (!_meshSetInCode && _meshGuid != mesh.guid) {
        _meshGuid = mesh.guid;
        _mesh = RenderAssets::GetMesh(mesh.guid);
    }
    return _mesh;
}

void Renderer::SetMesh(std::shared_ptr<const Mesh> built) {
    _mesh = std::move(built);
    // From here on `mesh` is ignored, even when `built` is null, and copies of this renderer
    // inherit that.
    _meshSetInCode = true;
}

glm::mat4 Renderer::ObjectMatrix() const {
    const Transform& transform = GetTransform();
    // Applied right to left: scale, rotate, then move. With scale 2, no rotation and position x =
    // 5, a local x of 1 lands at 7.
    return glm::scale(glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation()),
                      transform.LossyScale());
}

glm::mat4 Renderer::PartMatrix(int /*bone*/) const { return ObjectMatrix(); }

glm::mat4 SkinnedMeshRenderer::PartMatrix(int bone) const {
    // Index -1, an index past the list and a handle that gives null all fall through to the
    // object's own matrix.
    if (bone >= 0 && static_cast<std::size_t>(bone) < bones.size()) {
        if (const Transform* transform = bones[static_cast<std::size_t>(bone)].get()) {
            return glm::scale(
                glm::translate(glm::mat4(1.0f), transform->Position()) * glm::mat4_cast(transform->Rotation()),
                transform->LossyScale());
        }
    }
    return ObjectMatrix();
}

Bounds TransformBounds(const glm::mat4& matrix, const Bounds& local) {
    // The centre moves with the matrix; the half sizes spread over the axes
    // by the absolute values of its linear part.
    const glm::vec4 centre = matrix * glm::vec4(local.center, 1.0f);
    Vector3 extents(0.0f);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // GLM indexes the column first. A quarter turn about z swaps half sizes 2 and 1: x
            // gets |-1| * 1 = 1 and y gets |1| * 2 = 2. Without the absolute value, x would come
            // out negative.
            extents[row] += std::abs(matrix[column][row]) * local.extents[column];
        }
    }
    return {Vector3(centre), extents};
}

Bounds Renderer::WorldBounds() const {
    const std::shared_ptr<const Mesh> built = GetMesh();
    if (built == nullptr) {
        return {GetTransform().Position(), Vector3(0.0f)};
    }
    if (!built->IsSkinned()) {
        return TransformBounds(PartMatrix(-1), built->LocalBounds());
    }
    Bounds total;
    bool first = true;
    for (const Mesh::PartRange& part : built->Parts()) {
        const Bounds moved = TransformBounds(PartMatrix(part.bone), part.bounds);
        // The first box replaces `total`, so the default box's own values never widen the result.
        // For later ones two opposite corners are enough, since the boxes are axis-aligned.
        if (first) {
            total = moved;
            first = false;
        } else {
            total.Encapsulate(moved.Min());
            total.Encapsulate(moved.Max());
        }
    }
    return total;
}

}  // namespace platform
