#include "enemies/EnemyBrain.h"

#include "enemies/EnemyBrainError.h"

#include "platform/content/SchemaRegistry.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"

#include <algorithm>
#include <string>
#include <vector>
#include <typeinfo>

namespace Implementations::EnemyControllers {

namespace {

// The registered name of a class for messages, or the compiler's when it has none.
std::string Label(std::type_index type) {
    if (const platform::TypeInfo* info = platform::SchemaRegistry::Shared().Find(type)) {
        return info->Name();
    }
    return type.name();
}

}  // namespace

void EnemyBrain::Construct(PlayerTarget& target, platform::Container& diContainer) {
    player = target.TargetComponent();
    _diContainer = &diContainer;
    for (IAttribute* attribute : _attributesContainer.GetAllAttributes()) {
        _diContainer->InjectDynamic(*attribute);
    }
}

void EnemyBrain::Initialize() {
    if (_isInitialized) {
        return;
    }
    _isInitialized = true;
    if (_attributes.has_value() && !_attributes->empty()) {
        return;
    }
    _attributes.emplace();
    for (IAttribute* attribute : _attributesContainer.GetAllAttributes()) {
        const std::type_index type = typeid(*attribute);
        if (!_attributes->try_emplace(type, attribute).second) {
            // The first one stays, as the container's own lookups find it first.
            platform::LogError(
                "An enemy brain holds two attributes of class {}; the first one is used",
                Label(type));
        }
    }
}

void EnemyBrain::Decide(const Data::IEnemyData* data) {
    if (data == nullptr) {
        return;
    }
    const std::type_index kind = typeid(*data);
    for (const auto& [key, operation] : _dataOperations) {
        if (key.type == kind && operation != nullptr) {
            operation->Execute(*data, *this);
            return;
        }
    }
    throw EnemyBrainError("the enemy's step table has no operation for " + Label(kind));
}

IAttribute& EnemyBrain::GetAttribute(std::type_index type) {
    if (_attributes.has_value()) {
        if (const auto found = _attributes->find(type); found != _attributes->end()) {
            return *found->second;
        }
    }
    throw EnemyBrainError("the enemy has no attribute " + Label(type));
}

void EnemyBrain::SetOperation(platform::TypeKey kind, std::unique_ptr<IOperation> operation) {
    _dataOperations[std::move(kind)] = std::move(operation);
}

bool EnemyBrain::HasOperation(std::type_index kind) const {
    for (const auto& [key, operation] : _dataOperations) {
        if (key.type == kind && operation != nullptr) {
            return true;
        }
    }
    return false;
}

void EnemyBrain::CheckContent(platform::ContentChecks& checks) const {
    std::vector<std::type_index> seen;
    const std::vector<IAttribute*> attributes = _attributesContainer.GetAllAttributes();
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        const std::type_index type = typeid(*attributes[i]);
        if (std::find(seen.begin(), seen.end(), type) != seen.end()) {
            checks.Problem(
                platform::ContentChecks::Entry("_attributesContainer._attributes", i),
                "a second " + Label(type) + "; an enemy holds one attribute of each class");
        }
        seen.push_back(type);
    }
    for (const auto& [kind, operation] : _dataOperations) {
        if (operation == nullptr) {
            checks.Problem("_dataOperations." + kind.name, "has no operation");
        } else {
            checks.Nested("_dataOperations." + kind.name, *operation);
        }
    }
}

void EnemyBrain::RequireSteps(platform::ContentChecks& checks, const std::string& where,
                              std::initializer_list<std::type_index> kinds) const {
    for (const std::type_index kind : kinds) {
        if (!HasOperation(kind)) {
            checks.Problem(where + "._dataOperations", "has no operation for " + Label(kind));
        }
    }
}

void EnemyBrain::RequireAttributes(platform::ContentChecks& checks, const std::string& where,
                                   std::initializer_list<std::type_index> classes) const {
    for (const std::type_index type : classes) {
        if (_attributesContainer.GetStat(type) == nullptr) {
            checks.Problem(where + "._attributesContainer", "has no " + Label(type));
        }
    }
}

}  // namespace Implementations::EnemyControllers
