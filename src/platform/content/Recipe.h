#pragma once

#include "platform/content/BuildContext.h"

#include <memory>
#include <utility>

namespace platform {

// How one decoded value of type X is written into a built object. Most values
// are constants; references and owned plain objects are made per build.
template <class X>
class Recipe {
public:
    virtual ~Recipe() = default;
    virtual void Assign(X& target, const BuildContext& context) const = 0;
};

template <class X>
class ConstantRecipe final : public Recipe<X> {
public:
    explicit ConstantRecipe(X value) : _value(std::move(value)) {}
    void Assign(X& target, const BuildContext& /*context*/) const override { target = _value; }

private:
    X _value;
};

template <class X>
std::unique_ptr<Recipe<X>> MakeConstant(X value) {
    return std::make_unique<ConstantRecipe<X>>(std::move(value));
}

// Folds a recipe that needs no build (no references, no owned objects) into a
// constant, so building copies a value instead of walking a tree.
template <class X>
std::unique_ptr<Recipe<X>> Fold(std::unique_ptr<Recipe<X>> recipe) {
    X value{};
    recipe->Assign(value, BuildContext{});
    return MakeConstant(std::move(value));
}

}  // namespace platform
