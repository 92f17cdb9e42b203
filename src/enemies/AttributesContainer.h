#pragma once

#include "enemies/IAttribute.h"

#include "platform/content/TypeSchema.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace Implementations::EnemyControllers {

// The authored stats of one enemy, in authored order.
class AttributesContainer {
public:
    static void Describe(platform::TypeSchema<AttributesContainer>& schema) {
        schema.Field("_attributes", &AttributesContainer::_attributes);
    }

    // The attributes in list order (the container keeps them).
    std::vector<IAttribute*> GetAllAttributes() const;
    // The first attribute of exactly that class, or null.
    IAttribute* GetStat(std::type_index statType) const;
    // Set(newAttribute) on the first attribute of exactly its class; nothing when there is none.
    void SetAttribute(const IAttribute& newAttribute);
    void SetAttributes(const std::vector<const IAttribute*>& newStats);

    // For code that builds an enemy without content.
    void Add(std::unique_ptr<IAttribute> attribute) { _attributes.push_back(std::move(attribute)); }

private:
    std::vector<std::unique_ptr<IAttribute>> _attributes;
};

}  // namespace Implementations::EnemyControllers
