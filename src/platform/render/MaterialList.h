#pragma once

#include "platform/content/AssetReference.h"
#include "platform/content/ContainerCodecs.h"
#include "platform/render/Material.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A renderer's materials, one per slot of its mesh. Slots start out shared
// (authored GUIDs, or an assigned list): many renderers draw the same object.
// Indexing for writing gives the renderer its own copy of that slot, made on
// first use, so a change (a barrel's glow, a wreck's colour) touches only this
// renderer. Cloning a renderer copies its own materials again.
class MaterialList {
public:
    MaterialList() = default;
    MaterialList(const MaterialList& other);
    MaterialList& operator=(const MaterialList& other);
    // Assigns shared materials, one per slot (null slots draw white).
    MaterialList& operator=(std::vector<std::shared_ptr<Material>> materials);

    std::size_t size() const { return _slots.size(); }
    bool empty() const { return _slots.empty(); }
    // This renderer's own copy of slot i; throws std::out_of_range past the end.
    Material& operator[](std::size_t index);
    // What slot i draws with, without copying; throws past the end.
    const Material& Shared(std::size_t index) const;
    std::shared_ptr<Material> SharedMaterial(std::size_t index) const;
    // Puts a shared material in slot i (growing the list to reach it).
    void SetShared(std::size_t index, std::shared_ptr<Material> material);
    // Whether slot i is this renderer's own copy.
    bool OwnsSlot(std::size_t index) const;

    // The authored form: material GUIDs, resolved through RenderAssets when first used.
    void SetAuthored(const std::vector<AssetReference>& guids);

private:
    struct Slot {
        std::string guid;
        std::shared_ptr<Material> material;
        bool resolved = false;
        bool own = false;
    };
    Slot& At(std::size_t index) const;

    mutable std::vector<Slot> _slots;
};

// Authored as a list of material GUIDs.
template <>
struct Codec<MaterialList> {
    static constexpr bool HoldsReferences = false;

    class ListRecipe final : public Recipe<MaterialList> {
    public:
        explicit ListRecipe(std::vector<AssetReference> guids) : _guids(std::move(guids)) {}
        void Assign(MaterialList& target, const BuildContext& /*context*/) const override { target.SetAuthored(_guids); }

    private:
        std::vector<AssetReference> _guids;
    };

    static std::unique_ptr<Recipe<MaterialList>> Decode(const Json& json, DecodeContext& context) {
        auto guids = Codec<std::vector<AssetReference>>::Decode(json, context);
        if (guids == nullptr) {
            return nullptr;
        }
        std::vector<AssetReference> value;
        guids->Assign(value, BuildContext{});
        return std::make_unique<ListRecipe>(std::move(value));
    }
    static void Remap(MaterialList& /*list*/, const ObjectIdMap& /*ids*/) {}
};

}  // namespace platform
