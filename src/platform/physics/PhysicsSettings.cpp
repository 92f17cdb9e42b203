/*
 * Ties the physics settings to the content schema and looks layers up by name. Describe attaches
 * the checks, which return an empty string for a good value and otherwise a message saying what is
 * wrong.
 */
#include "platform/physics/PhysicsSettings.h"

#include "platform/physics/FieldChecks.h"
#include "platform/physics/PhysicsLayers.h"

#include <algorithm>
#include <string>

namespace platform {
namespace {

std::string CheckLayerIndex(int index) {
    // 0 and 31 pass, -1 and 32 do not.
    return index >= 0 && index < Layers::Count ? std::string() : "must be a layer from 0 to 31";
}

// The whole list is checked at once, so that names and ignore lists can be
// held against each other.
std::string CheckLayers(const std::vector<PhysicsLayer>& layers) {
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const PhysicsLayer& layer = layers[i];
        if (layer.name.empty()) {
            return "layer " + std::to_string(i) + " has no name";
        }
        // Comparing with earlier layers alone is enough, as each pair then comes up once.
        for (std::size_t j = 0; j < i; ++j) {
            if (layers[j].name == layer.name) {
                return "layer name \"" + layer.name + "\" is used twice";
            }
            if (layers[j].index == layer.index) {
                return "layers \"" + layers[j].name + "\" and \"" + layer.name + "\" both have index " +
                       std::to_string(layer.index);
            }
        }
    }
    // The two built-in names are known even when the list does not contain them.
    const auto known = [&](const std::string& name) {
        return name == "Default" || name == "IgnoreCasts" ||
               std::any_of(layers.begin(), layers.end(), [&](const PhysicsLayer& l) { return l.name == name; });
    };
    // Runs after the first pass and against the whole list, so a layer may ignore one that is
    // listed after it.
    for (const PhysicsLayer& layer : layers) {
        for (const std::string& ignored : layer.ignores) {
            if (!known(ignored)) {
                return "layer \"" + layer.name + "\" ignores unknown layer \"" + ignored + "\"";
            }
        }
    }
    return {};
}

}  // namespace

void PhysicsLayer::Describe(TypeSchema<PhysicsLayer>& schema) {
    schema.Field("name", &PhysicsLayer::name)
        .Field("index", &PhysicsLayer::index, &CheckLayerIndex)
        .Field("ignores", &PhysicsLayer::ignores);
}

void PhysicsSettings::Describe(TypeSchema<PhysicsSettings>& schema) {
    schema.Field("gravity", &PhysicsSettings::gravity, &physics_checks::FiniteVector)
        .Field("layers", &PhysicsSettings::layers, &CheckLayers);
}

std::optional<int> PhysicsSettings::LayerIndex(std::string_view name) const {
    // The list is searched before the built-in names, so it wins: if it gives "Default" index 5,
    // the answer is 5 and not 0.
    for (const PhysicsLayer& layer : layers) {
        if (layer.name == name) {
            return layer.index;
        }
    }
    if (name == "Default") {
        return Layers::Default;
    }
    if (name == "IgnoreCasts") {
        return Layers::IgnoreCasts;
    }
    return std::nullopt;
}

}  // namespace platform
