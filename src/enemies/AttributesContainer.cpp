/*
 * Finds stats by their runtime class in a linear search; the setters use the same lookup, so a
 * value lands only on a stat the enemy already has.
 */
#include "enemies/AttributesContainer.h"

#include <typeinfo>

namespace Implementations::EnemyControllers {

std::vector<IAttribute*> AttributesContainer::GetAllAttributes() const {
    std::vector<IAttribute*> all;
    all.reserve(_attributes.size());
    for (const auto& attribute : _attributes) {
        if (attribute != nullptr) {
            all.push_back(attribute.get());
        }
    }
    return all;
}

IAttribute* AttributesContainer::GetStat(std::type_index statType) const {
    for (const auto& attribute : _attributes) {
        // typeid of the dereferenced object gives its runtime class, so an attribute of a derived
        // class does not match a request for its base.
        if (attribute != nullptr && std::type_index(typeid(*attribute)) == statType) {
            return attribute.get();
        }
    }
    return nullptr;
}

void AttributesContainer::SetAttribute(const IAttribute& newAttribute) {
    if (IAttribute* own = GetStat(typeid(newAttribute))) {
        own->Set(&newAttribute);
    }
}

void AttributesContainer::SetAttributes(const std::vector<const IAttribute*>& newStats) {
    // Applied in list order: two entries of one class both go to the same stored attribute, and
    // the later Set runs last.
    for (const IAttribute* stat : newStats) {
        if (stat != nullptr) {
            SetAttribute(*stat);
        }
    }
}

}  // namespace Implementations::EnemyControllers
