#pragma once

#include "platform/math/MathTypes.h"

#include <cstddef>
#include <span>

namespace Implementations::Autoplay {

// An enemy as the player sees it: where it stands on the screen (pixels from
// the bottom-left corner) and how far ahead of the camera.
struct SeenTarget {
    platform::Vector2 screen{0.0f, 0.0f};
    float depth = 0.0f;
};

// An upgrade offered on the upgrade screen, as its price label reads.
struct SeenOffer {
    int price = 0;
};

// The closest enemy in view; null when none is.
const SeenTarget* NearestTarget(std::span<const SeenTarget> targets);

// The joystick input that turns the gun from the reticle toward a target: in
// the target's direction, full strength from `fullPixels` away, and none
// inside `steadyPixels` so the aim rests on the target.
platform::Vector2 AimInput(platform::Vector2 target, platform::Vector2 reticle, float fullPixels, float steadyPixels);

// The upgrade to buy: the cheapest one the money pays for; -1 when none.
int CheapestAffordable(std::span<const SeenOffer> offers, int money);

// A rocket goes at a group: the button ready and at least this many enemies in view.
constexpr std::size_t RocketGroupSize = 3;
bool WantsRocket(bool rocketReady, std::size_t targetsInView);

// When to hold fire, judged from the heat bar: hold while a target is in view
// and the heat is below ReleaseShare of the bar; once let go, wait until the
// gun has cooled to ResumeShare before holding again, so the gun never locks.
class Trigger {
public:
    static constexpr float ReleaseShare = 0.8f;
    static constexpr float ResumeShare = 0.35f;

    // `heatMax` of 0 or less means the bar has no maximum yet: nothing to read.
    bool Update(bool targetInView, float heat, float heatMax);
    bool Cooling() const { return _cooling; }

private:
    bool _cooling = false;
};

// Looking around for enemies out of view, as a player does once the ones in
// sight are down: the aim turns one way at a steady rate, then back, each leg
// twice as long as the one before, so every turn passes the starting heading
// and reaches further round.
class Sweep {
public:
    static constexpr float Input = 0.08f;
    static constexpr double FirstLegSeconds = 1.5;

    // The horizontal joystick input at `now`. The first call after Stop starts
    // a leg toward `side` (positive right, negative left).
    float Update(double now, float side);
    void Stop() { _on = false; }
    // Legs finished since the sweep started.
    int Legs() const { return _legs; }

private:
    bool _on = false;
    double _legEnds = 0.0;
    double _legSeconds = FirstLegSeconds;
    float _direction = 1.0f;
    int _legs = 0;
};

}  // namespace Implementations::Autoplay
