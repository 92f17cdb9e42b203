/*
 * Checks how TypeInfo::EncodeFields turns the registered fields of a live object into JSON. Both
 * tests register the shared test types, find the TypeInfo by typeid in the shared registry and
 * encode a default-constructed component, so the expected values are the member initialisers in
 * ContentTestTypes.h.
 */
#include "platform/content/SchemaRegistry.h"
#include "platform/content/TypeInfo.h"

#include "ContentTestTypes.h"

#include <gtest/gtest.h>

namespace {

using namespace content_testing;

TEST(FieldEncoding, FieldsReadBackInTheFormContentWritesThem) {
    RegisterTestTypes();
    FastMover mover;  // inherits every scalar kind from Mover and adds its own field
    const platform::TypeInfo* type = platform::SchemaRegistry::Shared().Find(typeid(FastMover));
    ASSERT_NE(type, nullptr);
    const platform::Json fields = type->EncodeFields(&mover);
    EXPECT_EQ(fields["_speed"], 1.0);
    EXPECT_EQ(fields["_lives"], 3);
    EXPECT_EQ(fields["_armed"], false);
    EXPECT_EQ(fields["_label"], "default");
    EXPECT_EQ(fields["_direction"], "Left") << "enums by name";
    EXPECT_EQ(fields["_aim"], platform::Json::array({0.0, 0.0, 0.0}));
    EXPECT_EQ(fields["_turn"], platform::Json::array({0.0, 0.0, 0.0})) << "rotations as Euler degrees";
    EXPECT_EQ(fields["_boost"], 0.0) << "the derived type's own field";
}

TEST(FieldEncoding, KindsWithoutAWrittenFormEncodeAsNull) {
    RegisterTestTypes();
    Pointer pointer;
    const platform::TypeInfo* type = platform::SchemaRegistry::Shared().Find(typeid(Pointer));
    ASSERT_NE(type, nullptr);
    // Pointer holds three handles and a vector of handles. Their names stay in the result as keys,
    // with null as the value.
    const platform::Json fields = type->EncodeFields(&pointer);
    // Without this, an empty result would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_FALSE(fields.empty());
    for (const auto& [name, value] : fields.items()) {
        EXPECT_TRUE(value.is_null()) << name;
    }
}

}  // namespace
