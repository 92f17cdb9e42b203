/*
 * Converts scalar and value fields between JSON and C++ through one Codec specialization per kind.
 * Decoding checks the JSON and yields a constant Recipe, which a field setter can assign to many
 * built objects without reading the JSON again. The kinds here hold no scene references, so their
 * Remap functions do nothing. Enums and type keys rely on the shared SchemaRegistry and need their
 * types registered before decoding.
 */
#pragma once

#include "platform/content/AssetReference.h"
#include "platform/content/Catalog.h"
#include "platform/content/DecodeContext.h"
#include "platform/content/Recipe.h"
#include "platform/content/SchemaRegistry.h"
#include "platform/content/TypeKey.h"
#include "platform/core/ComponentTypes.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeName.h"
#include "platform/math/Color.h"
#include "platform/math/MathTypes.h"
#include "platform/math/QuaternionMath.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

// How each kind of authored field reads from JSON. Codec<X> decodes a JSON
// value into a Recipe<X> (null after reporting the problem), says whether X can
// hold references to scene objects, and re-points those references in clones.
// This file holds the scalar and value kinds; ContainerCodecs.h and
// ObjectCodecs.h the rest.
namespace platform {


// A declaration is enough here, since IsDescribed only names a reference to it inside a requires
// expression.
template <class T>
class TypeSchema;

// Left undefined, so a field of a type without a specialization fails to compile. MemberField
// needs HoldsReferences, Decode and Remap from each specialization. Encode is optional:
// MemberField detects it with a requires expression and writes a null Json when it is absent.
template <class X>
struct Codec;

// Whether X describes its own fields, or inherits them all through `Super`.
template <class X>
constexpr bool IsDescribed() {
    // A Describe inherited from a base takes the base's schema, so it does not match here and the
    // Super branch handles it. A class that adds no fields but names a described Super still
    // counts as described, and TypeSchema::DescribeAll uses this answer to decide whether to walk
    // into a base.
    if constexpr (requires(TypeSchema<X>& schema) { X::Describe(schema); }) {
        return true;
    } else if constexpr (requires { typename X::Super; }) {
        return IsDescribed<typename X::Super>();
    } else {
        return false;
    }
}

namespace codecs {

template <class T>
std::string Label() {
    return DecodeContext::TypeLabel(typeid(T), TypeName<T>());
}

// Reads an array of exactly `count` numbers into a vector type V, which must offer length_type and
// indexing. The whole array is checked before anything is read, so [1, 2] or [1, 2, "3"] for a
// count of 3 gives one report and null, not a partly filled value.
template <class V>
std::unique_ptr<Recipe<V>> DecodeFloats(const Json& json, DecodeContext& context, std::size_t count,
                                        std::string_view shape) {
    bool ok = json.is_array() && json.size() == count;
    for (std::size_t i = 0; ok && i < count; ++i) {
        ok = json[i].is_number();
    }
    if (!context.Expect(ok, shape, json)) {
        return nullptr;
    }
    V value{};
    for (std::size_t i = 0; i < count; ++i) {
        value[static_cast<typename V::length_type>(i)] = json[i].get<float>();
    }
    return MakeConstant(value);
}

// "#rrggbb" or "#rrggbbaa" to a colour, or nothing.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace codecs

template <>
struct Codec<bool> {
    static constexpr bool HoldsReferences = false;
    static std::unique_ptr<Recipe<bool>> Decode(const Json& json, DecodeContext& context) {
        // The value is read only once the check has passed. Numbers are not taken as booleans, so
        // 1 is reported as wrong.
        return context.Expect(json.is_boolean(), "true or false", json) ? MakeConstant(json.get<bool>()) : nullptr;
    }
    static Json Encode(bool value) { return value; }
    // Empty but required, because MemberField::Remap calls Codec<X>::Remap whatever the field's
    // type.
    static void Remap(bool&, const ObjectIdMap&) {}
};

template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
struct Codec<I> {
    static constexpr bool HoldsReferences = false;
    static std::unique_ptr<Recipe<I>> Decode(const Json& json, DecodeContext& context) {
        // Numbers written with a fraction are refused, even whole ones such as 1.0.
        if (!context.Expect(json.is_number_integer(), "an integer", json)) {
            return nullptr;
        }
        // Unsigned JSON numbers are compared as 64-bit unsigned, so values above the int64 maximum
        // are not wrapped on the way. Others go through int64, where std::in_range compares signs
        // correctly. For an 8-bit unsigned field, 300 fails against 255 in the first branch and -1
        // fails in the second.
        const bool fits = json.is_number_unsigned()
                              ? json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())
                              : std::in_range<I>(json.get<std::int64_t>());
        if (!fits) {
            context.Error("integer " + json.dump() + " is out of range");
            return nullptr;
        }
        return MakeConstant(json.get<I>());
    }
    static Json Encode(I value) { return value; }
    static void Remap(I&, const ObjectIdMap&) {}
};

template <class F>
    requires std::is_floating_point_v<F>
struct Codec<F> {
    static constexpr bool HoldsReferences = false;
    static std::unique_ptr<Recipe<F>> Decode(const Json& json, DecodeContext& context) {
        // Integers pass too, so 2 reads as 2.0.
        return context.Expect(json.is_number(), "a number", json) ? MakeConstant(json.get<F>()) : nullptr;
    }
    static Json Encode(F value) { return value; }
    static void Remap(F&, const ObjectIdMap&) {}
};

template <>
struct Codec<std::string> {
    static constexpr bool HoldsReferences = false;
    static std::unique_ptr<Recipe<std::string>> Decode(const Json& json, DecodeContext& context) {
        return context.Expect(json.is_string(), "a string", json) ? MakeConstant(json.get<std::string>()) : nullptr;
    }
    static Json Encode(const std::string& value) { return value; }
    static void Remap(std::string&, const ObjectIdMap&) {}
};

// Enums read by the names they registered (RegisterEnum).
template <class E>
    requires std::is_enum_v<E>
struct Codec<E> {
    static constexpr bool HoldsReferences = false;
    static std::unique_ptr<Recipe<E>> Decode(const Json& json, DecodeContext& context) {
        const EnumInfo* info = SchemaRegistry::Shared().FindEnum(typeid(E));
        // A missing registration is a mistake in the program rather than in the content, so it
        // throws instead of being reported through the context.
        if (info == nullptr) {
            throw std::logic_error("enum " + std::string(TypeName<E>()) +
                                   " is used in content but never registered; call RegisterEnum for it");
        }
        if (!context.Expect(json.is_string(), "a value name of enum " + info->name, json)) {
            return nullptr;
        }
        const std::int64_t* value = info->Find(json.get<std::string>());
        if (value == nullptr) {
            context.Error("unknown value " + json.dump() + " of enum " + info->name + ", expected one of " +
                          info->ValueList());
            return nullptr;
        }
        return MakeConstant(static_cast<E>(*value));
    }
    // By name, like content writes it; an unnamed value as its number.
    static Json Encode(E value) {
        if (const EnumInfo* info = SchemaRegistry::Shared().FindEnum(typeid(E))) {
            for (const auto& [name, number] : info->values) {
                // Uses the same cast to int64 as RegisterEnum, so the numbers compare alike. If
                // two names share a number, the one registered first is written.
                if (number == static_cast<std::int64_t>(value)) {
                    return name;
                }
            }
        }
        return static_cast<std::int64_t>(value);
    }
    static void Remap(E&, const ObjectIdMap&) {}
};

template <>
struct Codec<Vector2> {
    static constexpr bool HoldsReferences = false;
    static std::unique_ptr<Recipe<Vector2>> Decode(const Json& json, DecodeContext& context) {
        return codecs::DecodeFloats<Vector2>(json, context, 2, "[x, y]");
    }
    static Json Encode(const Vector2& value) { return Json::array({value.x, value.y}); }
    static void Remap(Vector2&, const ObjectIdMap&) {}
};

template <>
struct Codec<Vector3> {
    static constexpr bool HoldsReferences = false;
    static std::unique_ptr<Recipe<Vector3>> Decode(const Json& json, DecodeContext& context) {
        return codecs::DecodeFloats<Vector3>(json, context, 3, "[x, y, z]");
    }
    static Json Encode(const Vector3& value) { return Json::array({value.x, value.y, value.z}); }
    static void Remap(Vector3&, const ObjectIdMap&) {}
};

// Rotations are authored as Euler angles in degrees, [x, y, z].
template <>
struct Codec<Quaternion> {
    static constexpr bool HoldsReferences = false;
    static std::unique_ptr<Recipe<Quaternion>> Decode(const Json& json, DecodeContext& context) {
        const auto angles = codecs::DecodeFloats<Vector3>(json, context, 3, "Euler angles [x, y, z]");
        if (angles == nullptr) {
            return nullptr;
        }
        Vector3 degrees{};
        // A recipe gives up its value only through Assign. These angles are constant, so an empty
        // BuildContext will do, and the conversion to a quaternion happens once, at decoding, not
        // for each built object.
        angles->Assign(degrees, {});
        return MakeConstant(Euler(degrees));
    }
    // The angles written may differ from those authored, since several triples can describe the
    // same rotation.
    static Json Encode(const Quaternion& value) { return Codec<Vector3>::Encode(EulerAngles(value)); }
    static void Remap(Quaternion&, const ObjectIdMap&) {}
};

// [r, g, b], [r, g, b, a] (0 to 1) or "#rrggbb" / "#rrggbbaa".
template <>
struct Codec<Color> {
    static constexpr bool HoldsReferences = false;
    static std::unique_ptr<Recipe<Color>> Decode(const Json& json, DecodeContext& context);
    // Writes four numbers whatever form was authored: "#ff0000" comes back as [1, 0, 0, 1], which
    // Decode reads as the same colour.
    static Json Encode(const Color& value) { return Json::array({value.r, value.g, value.b, value.a}); }
    static void Remap(Color&, const ObjectIdMap&) {}
};

// A registered type by its name.
template <>
struct Codec<TypeKey> {
    // There is no Encode for this kind, so MemberField::Encode returns a null Json for such a
    // field.
    static constexpr bool HoldsReferences = false;
    static std::unique_ptr<Recipe<TypeKey>> Decode(const Json& json, DecodeContext& context);
    static void Remap(TypeKey&, const ObjectIdMap&) {}
};

// A catalogued asset by GUID; null or "" for none.
template <>
struct Codec<AssetReference> {
    // An asset is named by GUID and is not a scene object, so a clone keeps the same reference and
    // needs no re-pointing.
    static constexpr bool HoldsReferences = false;
    static std::unique_ptr<Recipe<AssetReference>> Decode(const Json& json, DecodeContext& context);
    static void Remap(AssetReference&, const ObjectIdMap&) {}
};

}  // namespace platform
