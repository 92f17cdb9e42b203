#pragma once

#include "enemies/AttributesContainer.h"
#include "enemies/IBrain.h"
#include "enemies/IOperation.h"
#include "enemies/PlayerTarget.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeKey.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace platform {
class Container;
}

namespace Implementations::EnemyControllers {

// The brain every enemy is authored with: its attributes and its step table,
// which maps each step kind to the operation that carries it out.
class EnemyBrain : public IBrain {
public:
    static void Describe(platform::TypeSchema<EnemyBrain>& schema) {
        schema.Field("_attributesContainer", &EnemyBrain::_attributesContainer)
            .Field("_dataOperations", &EnemyBrain::_dataOperations);
    }

    // Injected by the body: keeps the player and the container, then injects
    // every attribute in list order.
    void Construct(PlayerTarget& player, platform::Container& diContainer);

    // Acts once: builds the attribute cache by class from the container. A
    // second attribute of a class already cached is left out with an error
    // logged, so the enemy still finishes its set-up with the first one.
    void Initialize() override;
    // Runs the operation of data's kind on the caller's stack.
    void Decide(const Data::IEnemyData* data) override;
    void Decide(const Data::IEnemyData& data) { Decide(&data); }
    IAttribute& GetAttribute(std::type_index type) override;
    // One attribute per class, and an operation under every authored kind.
    void CheckContent(platform::ContentChecks& checks) const;
    // Problems, placed below `where` (the holder's field), unless the step
    // table has an operation for each of `kinds` / there is each attribute.
    void RequireSteps(platform::ContentChecks& checks, const std::string& where,
                      std::initializer_list<std::type_index> kinds) const;
    void RequireAttributes(platform::ContentChecks& checks, const std::string& where,
                           std::initializer_list<std::type_index> classes) const;

    template <class A>
    A& GetAttribute() {
        return static_cast<A&>(GetAttribute(typeid(A)));
    }

    bool IsInitialized() const { return _isInitialized; }

    AttributesContainer& Attributes() { return _attributesContainer; }
    // For code that builds an enemy without content.
    void SetOperation(platform::TypeKey kind, std::unique_ptr<IOperation> operation);
    bool HasOperation(std::type_index kind) const;

    // The player's vehicle (its target component).
    platform::Handle<platform::Component> player;

private:
    AttributesContainer _attributesContainer;
    std::map<platform::TypeKey, std::unique_ptr<IOperation>> _dataOperations;
    std::optional<std::unordered_map<std::type_index, IAttribute*>> _attributes;
    bool _isInitialized = false;
    platform::Container* _diContainer = nullptr;
};

}  // namespace Implementations::EnemyControllers
