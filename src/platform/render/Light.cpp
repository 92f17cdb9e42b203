/*
 * Keeps enabled lights in a list whose last entry is the current one, so disabling it brings back
 * the light enabled before it.
 */
#include "platform/render/Light.h"

#include "platform/core/Transform.h"

#include <algorithm>

namespace platform {
namespace {

std::vector<Light*>& EnabledLights() {
    static std::vector<Light*> lights;
    return lights;
}

}  // namespace

Light::~Light() { std::erase(EnabledLights(), this); }

Vector3 Light::Direction() const { return GetTransform().Forward(); }

Light* Light::Current() { return EnabledLights().empty() ? nullptr : EnabledLights().back(); }

void Light::OnEnable() {
    // Removing first avoids a duplicate and moves a light enabled again to the end.
    std::erase(EnabledLights(), this);
    EnabledLights().push_back(this);
}

void Light::OnDisable() { std::erase(EnabledLights(), this); }

}  // namespace platform
