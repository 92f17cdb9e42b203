#pragma once

#include "platform/math/Color.h"

namespace platform {

// What animation clips drive on a component besides its object's transform
// and active flag. A component with a colour or a fill implements these, so
// clips find it on an object without knowing what kind of component it is,
// and the widgets and the animation system do not depend on each other.
class ColorAnimated {
public:
    virtual Color AnimatedColor() const = 0;
    virtual void SetAnimatedColor(const Color& color) = 0;

protected:
    ~ColorAnimated() = default;
};

class FillAnimated {
public:
    // 0 to 1: how much of the component shows.
    virtual float AnimatedFill() const = 0;
    virtual void SetAnimatedFill(float amount) = 0;

protected:
    ~FillAnimated() = default;
};

}  // namespace platform
