#include "autoplay/AutoplayDecisions.h"

#include <algorithm>
#include <cmath>

namespace Implementations::Autoplay {

const SeenTarget* NearestTarget(std::span<const SeenTarget> targets) {
    const SeenTarget* nearest = nullptr;
    for (const SeenTarget& target : targets) {
        if (nearest == nullptr || target.depth < nearest->depth) {
            nearest = &target;
        }
    }
    return nearest;
}

platform::Vector2 AimInput(platform::Vector2 target, platform::Vector2 reticle, float fullPixels, float steadyPixels) {
    const platform::Vector2 offset = target - reticle;
    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    if (!std::isfinite(distance) || distance <= steadyPixels || fullPixels <= 0.0f) {
        return {0.0f, 0.0f};
    }
    const float strength = std::min(1.0f, distance / fullPixels);
    return offset / distance * strength;
}

int CheapestAffordable(std::span<const SeenOffer> offers, int money) {
    int chosen = -1;
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const int price = offers[i].price;
        if (price >= 0 && price <= money &&
            (chosen < 0 || price < offers[static_cast<std::size_t>(chosen)].price)) {
            chosen = static_cast<int>(i);
        }
    }
    return chosen;
}

bool WantsRocket(bool rocketReady, std::size_t targetsInView) { return rocketReady && targetsInView >= RocketGroupSize; }

bool Trigger::Update(bool targetInView, float heat, float heatMax) {
    if (heatMax > 0.0f) {
        if (_cooling && heat <= heatMax * ResumeShare) {
            _cooling = false;
        } else if (!_cooling && heat >= heatMax * ReleaseShare) {
            _cooling = true;
        }
    }
    return targetInView && !_cooling;
}

float Sweep::Update(double now, float side) {
    if (!_on) {
        _on = true;
        _direction = side < 0.0f ? -1.0f : 1.0f;
        _legSeconds = FirstLegSeconds;
        _legEnds = now + _legSeconds;
        _legs = 0;
    } else if (now >= _legEnds) {
        _direction = -_direction;
        _legSeconds *= 2.0;
        _legEnds = now + _legSeconds;
        ++_legs;
    }
    return _direction * Input;
}

}  // namespace Implementations::Autoplay
