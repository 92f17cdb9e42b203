/*
 * Turns authored JSON for colours, type names and asset GUIDs into constant recipes. Input that
 * fails a check is reported to the context and yields null. Type names are looked up in the shared
 * SchemaRegistry, so a type must be registered before content naming it is decoded, while GUIDs
 * are looked up in the context's catalogue.
 */
#include "platform/content/ValueCodecs.h"

#include <charconv>

namespace platform {
namespace codecs {

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    // Alpha starts at 1 and is replaced only by a nine-character text. "#ff8000" gives 1, 128 /
    // 255 (about 0.502), 0 and alpha 1.
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned value = 0;
        const char* first = text.data() + i + 1;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // Both characters must be consumed: for "1g" from_chars succeeds with 1 but stops after
        // one digit.
        if (error != std::errc() || end != first + 2) {
            return std::nullopt;
        }
        channels[i / 2] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace codecs

std::unique_ptr<Recipe<Color>> Codec<Color>::Decode(const Json& json, DecodeContext& context) {
    constexpr std::string_view Shape = "a color [r, g, b], [r, g, b, a] or \"#rrggbb[aa]\"";
    if (json.is_string()) {
        const auto parsed = codecs::ParseHexColor(json.get<std::string>());
        return context.Expect(parsed.has_value(), Shape, json) ? MakeConstant(*parsed) : nullptr;
    }
    // The loop ends at the first element that is not a number, so the reads below see three or
    // four numbers.
    bool ok = json.is_array() && (json.size() == 3 || json.size() == 4);
    for (std::size_t i = 0; ok && i < json.size(); ++i) {
        ok = json[i].is_number();
    }
    if (!context.Expect(ok, Shape, json)) {
        return nullptr;
    }
    return MakeConstant(Color{json[0].get<float>(), json[1].get<float>(), json[2].get<float>(),
                              json.size() == 4 ? json[3].get<float>() : 1.0f});
}

std::unique_ptr<Recipe<TypeKey>> Codec<TypeKey>::Decode(const Json& json, DecodeContext& context) {
    if (!context.Expect(json.is_string(), "a type name", json)) {
        return nullptr;
    }
    const TypeInfo* type = SchemaRegistry::Shared().Find(json.get<std::string>());
    if (type == nullptr) {
        context.Error("unknown type " + json.dump());
        return nullptr;
    }
    return MakeConstant(TypeKey{type->Name(), type->Type()});
}

std::unique_ptr<Recipe<AssetReference>> Codec<AssetReference>::Decode(const Json& json, DecodeContext& context) {
    if (json.is_null()) {
        return MakeConstant(AssetReference{});
    }
    if (!context.Expect(json.is_string(), "an asset GUID or null", json)) {
        return nullptr;
    }
    std::string guid = json.get<std::string>();
    // An empty text means no asset, like null, and skips the catalogue lookup.
    if (!guid.empty() && !context.GetCatalog().Contains(guid)) {
        context.Error("unknown GUID " + json.dump());
        return nullptr;
    }
    return MakeConstant(AssetReference{std::move(guid)});
}

}  // namespace platform
