/*
 * Fills a list of material slots on demand. Reading or indexing a slot goes through At, which
 * looks up an authored GUID once and keeps the result in the mutable list. Indexing for writing
 * then swaps in a private copy and sets own, the flag the copy constructor goes by. SetShared and
 * the list assignments bypass At.
 */
#include "platform/render/MaterialList.h"

#include "platform/render/RenderAssets.h"

#include <stdexcept>

namespace platform {

MaterialList::MaterialList(const MaterialList& other) : _slots(other._slots) {
    for (Slot& slot : _slots) {
        if (slot.own && slot.material != nullptr) {
            slot.material = std::make_shared<Material>(*slot.material);
        }
    }
}

MaterialList& MaterialList::operator=(const MaterialList& other) {
    if (this != &other) {
        // The copy is finished before _slots changes, so a throw while copying materials leaves
        // the old list intact.
        MaterialList copy(other);
        _slots = std::move(copy._slots);
    }
    return *this;
}

MaterialList& MaterialList::operator=(std::vector<std::shared_ptr<Material>> materials) {
    _slots.clear();
    for (auto& material : materials) {
        _slots.push_back({std::string(), std::move(material), true, false});
    }
    return *this;
}

MaterialList::Slot& MaterialList::At(std::size_t index) const {
    if (index >= _slots.size()) {
        throw std::out_of_range("material slot " + std::to_string(index) + " is out of range: the renderer has " +
                                std::to_string(_slots.size()) + " materials");
    }
    Slot& slot = _slots[index];
    if (!slot.resolved) {
        slot.material = RenderAssets::GetMaterial(slot.guid);
        slot.resolved = true;
    }
    if (slot.material == nullptr) {
        // The default is stored without setting own, so a later write copies it first and does not
        // change it for others.
        slot.material = RenderAssets::DefaultMaterial();
    }
    return slot;
}

Material& MaterialList::operator[](std::size_t index) {
    Slot& slot = At(index);
    if (!slot.own) {
        slot.material = std::make_shared<Material>(*slot.material);
        slot.own = true;
    }
    return *slot.material;
}

const Material& MaterialList::Shared(std::size_t index) const { return *At(index).material; }

std::shared_ptr<Material> MaterialList::SharedMaterial(std::size_t index) const { return At(index).material; }

void MaterialList::SetShared(std::size_t index, std::shared_ptr<Material> material) {
    if (index >= _slots.size()) {
        // Slots added on the way count as resolved with no material, so At gives them the default:
        // SetShared(3) on an empty list leaves 0 to 2 that way.
        _slots.resize(index + 1, Slot{std::string(), nullptr, true, false});
    }
    _slots[index] = {std::string(), std::move(material), true, false};
}

bool MaterialList::OwnsSlot(std::size_t index) const { return index < _slots.size() && _slots[index].own; }

void MaterialList::SetAuthored(const std::vector<AssetReference>& guids) {
    _slots.clear();
    for (const AssetReference& guid : guids) {
        _slots.push_back({guid.guid, nullptr, false, false});
    }
}

}  // namespace platform
