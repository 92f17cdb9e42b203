/*
 * Turns JSON arrays into std::vector and JSON objects into std::map or std::unordered_map, handing
 * each element to its own Codec. Decode checks the JSON shape, collects one recipe per element and
 * wraps them in a container recipe, whose Assign later fills a real container using a
 * BuildContext. One bad element makes the whole result null, but the remaining elements are still
 * decoded so that their problems are reported too.
 */
#pragma once

#include "platform/content/ValueCodecs.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// Codecs for lists and dictionaries of any other authored kind.
namespace platform {

template <class X>
struct Codec<std::vector<X>> {
    // A list holds references exactly when its elements do, so nested containers pass the answer
    // up from the innermost kind and Decode can choose its branch at compile time.
    static constexpr bool HoldsReferences = Codec<X>::HoldsReferences;

    class ListRecipe final : public Recipe<std::vector<X>> {
    public:
        explicit ListRecipe(std::vector<std::unique_ptr<Recipe<X>>> items) : _items(std::move(items)) {}
        void Assign(std::vector<X>& target, const BuildContext& context) const override {
            // Clearing first makes resize create every element anew. With resize alone, a target
            // that already held three entries and gets two items would keep its old first two for
            // the item recipes to write over.
            target.clear();
            target.resize(_items.size());
            for (std::size_t i = 0; i < _items.size(); ++i) {
                _items[i]->Assign(target[i], context);
            }
        }

    private:
        std::vector<std::unique_ptr<Recipe<X>>> _items;
    };

    static std::unique_ptr<Recipe<std::vector<X>>> Decode(const Json& json, DecodeContext& context) {
        if (!context.Expect(json.is_array(), "an array", json)) {
            return nullptr;
        }
        std::vector<std::unique_ptr<Recipe<X>>> items;
        bool ok = true;
        for (std::size_t i = 0; i < json.size(); ++i) {
            // Needs a name so that it lives until the end of the iteration; an unnamed temporary
            // would be gone before the element is decoded.
            const auto scope = context.Enter(i);
            items.push_back(Codec<X>::Decode(json[i], context));
            ok = ok && items.back() != nullptr;
        }
        if (!ok) {
            return nullptr;
        }
        std::unique_ptr<Recipe<std::vector<X>>> recipe = std::make_unique<ListRecipe>(std::move(items));
        // References depend on the BuildContext of each build, so a list holding them keeps its
        // element recipes. Copying is tested on X because std::vector reports itself as copy
        // constructible even when its elements are move-only.
        if constexpr (!HoldsReferences && std::is_copy_constructible_v<X>) {
            return Fold(std::move(recipe));
        } else {
            return recipe;
        }
    }

    static void Remap(std::vector<X>& values, const ObjectIdMap& ids) {
        for (X& value : values) {
            Codec<X>::Remap(value, ids);
        }
    }
};

// Dictionaries keyed by text (std::string) or by registered type (TypeKey),
// authored as JSON objects.
template <class Map>
struct MapCodec {
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;
    // DecodeKey treats every key that is not std::string as a TypeKey, so other key types have to
    // be stopped here.
    static_assert(std::is_same_v<Key, std::string> || std::is_same_v<Key, TypeKey>,
                  "authored dictionaries are keyed by std::string or TypeKey");
    static constexpr bool HoldsReferences = Codec<Value>::HoldsReferences;

    class MapRecipe final : public Recipe<Map> {
    public:
        using Entries = std::vector<std::pair<Key, std::unique_ptr<Recipe<Value>>>>;
        explicit MapRecipe(Entries entries) : _entries(std::move(entries)) {}
        void Assign(Map& target, const BuildContext& context) const override {
            target.clear();
            // operator[] default-constructs a missing value, so Value must allow that. Should two
            // entries have equal keys, the later one is assigned over the earlier.
            for (const auto& [key, value] : _entries) {
                value->Assign(target[key], context);
            }
        }

    private:
        Entries _entries;
    };

    static std::unique_ptr<Recipe<Map>> Decode(const Json& json, DecodeContext& context) {
        if (!context.Expect(json.is_object(), "an object", json)) {
            return nullptr;
        }
        typename MapRecipe::Entries entries;
        bool ok = true;
        for (const auto& [name, item] : json.items()) {
            const auto scope = context.Enter(name);
            auto key = DecodeKey(name, context);
            // Decoded even when the key has failed, so an entry with an unknown type name and a
            // bad value reports both.
            auto value = Codec<Value>::Decode(item, context);
            ok = ok && key && value;
            if (key && value) {
                entries.emplace_back(std::move(*key), std::move(value));
            }
        }
        if (!ok) {
            return nullptr;
        }
        std::unique_ptr<Recipe<Map>> recipe = std::make_unique<MapRecipe>(std::move(entries));
        if constexpr (!HoldsReferences && std::is_copy_constructible_v<Value>) {
            return Fold(std::move(recipe));
        } else {
            return recipe;
        }
    }

    // Changes the mapped values in place; keys are left as they are.
    static void Remap(Map& values, const ObjectIdMap& ids) {
        for (auto& entry : values) {
            Codec<Value>::Remap(entry.second, ids);
        }
    }

private:
    static std::optional<Key> DecodeKey(const std::string& name, DecodeContext& context) {
        if constexpr (std::is_same_v<Key, std::string>) {
            return name;
        } else {
            const TypeInfo* type = SchemaRegistry::Shared().Find(name);
            if (type == nullptr) {
                context.Error("unknown type \"" + name + "\"");
                return std::nullopt;
            }
            // Built from the registered type, not from the authored text, so the key carries the
            // registry's own name and type.
            return TypeKey{type->Name(), type->Type()};
        }
    }
};

template <class K, class V, class Less, class Allocator>
struct Codec<std::map<K, V, Less, Allocator>> : MapCodec<std::map<K, V, Less, Allocator>> {};

template <class K, class V, class Hash, class Equal, class Allocator>
struct Codec<std::unordered_map<K, V, Hash, Equal, Allocator>>
    : MapCodec<std::unordered_map<K, V, Hash, Equal, Allocator>> {};

}  // namespace platform
