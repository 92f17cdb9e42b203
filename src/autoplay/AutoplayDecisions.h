#pragma once

#include "platform/math/MathTypes.h"

#include <cstddef>
#include <optional>
#include <span>

namespace Implementations::Autoplay {

// An enemy as the player sees it: where it stands on the screen (pixels from
// the bottom-left corner), how far ahead of the camera, whether it only shows
// at the screen's edge, its middle beyond it, and whether cover hides its
// middle (only a part of it shows over or beside the cover).
struct SeenTarget {
    platform::Vector2 screen{0.0f, 0.0f};
    float depth = 0.0f;
    bool atEdge = false;
    bool covered = false;
};

// A figure lying on the ground, from the size of its box in metres: lower
// than LyingHeight and longer than high. A standing or crouching soldier, a
// car and a helicopter are all taller.
constexpr float LyingHeight = 0.6f;
bool LiesOnTheGround(platform::Vector3 size);

// A person falls within FallSeconds of the shot that killed it. One the
// size of a person (its footprint under PersonWidth) that is still up that
// long after a kill mark was taken for its fall did not fall: another enemy
// did. A vehicle's wreck stays where it stood, so this tells nothing of one.
constexpr double FallSeconds = 3.0;
constexpr float PersonWidth = 1.2f;
bool StillStandsAfterItsKillMark(platform::Vector3 size, double secondsSinceMark);

// An upgrade offered on the upgrade screen, as its price label reads.
struct SeenOffer {
    int price = 0;
};

// The closest enemy seen within the screen, else the closest one at its
// edge; null when none is in view.
const SeenTarget* NearestTarget(std::span<const SeenTarget> targets);

// One drawn piece of a hint's arrow: its centre on the screen and its area.
struct ArrowPiece {
    platform::Vector2 centre{0.0f, 0.0f};
    float area = 0.0f;
};

// Where an arrow drawn from pieces points: from the middle of its ink toward
// its smallest piece, the tip of its head. Null when it has fewer than two
// pieces or no length.
struct ArrowLine {
    platform::Vector2 tip{0.0f, 0.0f};
    platform::Vector2 direction{0.0f, 0.0f};  // of length 1
};
std::optional<ArrowLine> ReadArrow(std::span<const ArrowPiece> pieces);

// The button an arrow points at: of the centres ahead of its tip, the one
// closest in angle to its line, within MaxArrowDegrees; -1 when none is.
constexpr float MaxArrowDegrees = 40.0f;
int PointedAt(const ArrowLine& arrow, std::span<const platform::Vector2> centres);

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
