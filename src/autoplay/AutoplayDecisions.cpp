/*
 * Turns what was read off the screen into choices: which enemy to aim at, which button an arrow
 * means, how far to push the stick, what to buy, when to fire and where to look. The free
 * functions keep nothing between calls, and a choice from a list comes back as a pointer or index
 * into the caller's span, good only while that list stands unchanged. Trigger and Sweep do carry
 * state, so their answers depend on the calls before.
 */
#include "autoplay/AutoplayDecisions.h"

#include <algorithm>
#include <cmath>

namespace Implementations::Autoplay {

// The edge flag outranks depth: an enemy 50 deep inside the screen beats one 5 deep at its edge.
// At equal depth the earlier entry stays.
const SeenTarget* NearestTarget(std::span<const SeenTarget> targets) {
    const SeenTarget* nearest = nullptr;
    for (const SeenTarget& target : targets) {
        if (nearest == nullptr || (nearest->atEdge && !target.atEdge) ||
            (nearest->atEdge == target.atEdge && target.depth < nearest->depth)) {
            nearest = &target;
        }
    }
    return nearest;
}

std::optional<ArrowLine> ReadArrow(std::span<const ArrowPiece> pieces) {
    if (pieces.size() < 2) {
        return std::nullopt;
    }
    platform::Vector2 middle{0.0f, 0.0f};
    float ink = 0.0f;
    const ArrowPiece* tip = &pieces.front();
    for (const ArrowPiece& piece : pieces) {
        middle += piece.centre * piece.area;
        ink += piece.area;
        if (piece.area < tip->area) {
            tip = &piece;
        }
    }
    // Written as a negated test so that a NaN total fails too, before the division below.
    if (!(ink > 0.0f)) {
        return std::nullopt;
    }
    const platform::Vector2 along = tip->centre - middle / ink;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    if (!(length > 0.5f)) {
        return std::nullopt;
    }
    return ArrowLine{tip->centre, along / length};
}

int PointedAt(const ArrowLine& arrow, std::span<const platform::Vector2> centres) {
    const float minCosine = std::cos(MaxArrowDegrees * 3.14159265f / 180.0f);
    int chosen = -1;
    float best = minCosine;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const platform::Vector2 to = centres[i] - arrow.tip;
        const float distance = std::sqrt(to.x * to.x + to.y * to.y);
        // A button under the tip itself is the one pointed at.
        const float cosine = distance < 1.0f ? 1.0f : (to.x * arrow.direction.x + to.y * arrow.direction.y) / distance;
        // Of two buttons in line, the nearer one.
        if (cosine > best + 1e-4f || (cosine >= best - 1e-4f && (chosen < 0 || distance < bestDistance))) {
            best = std::max(best, cosine);
            bestDistance = distance;
            chosen = static_cast<int>(i);
        }
    }
    return chosen;
}

platform::Vector2 AimInput(platform::Vector2 target, platform::Vector2 reticle, float fullPixels, float steadyPixels) {
    const platform::Vector2 offset = target - reticle;
    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // Leaving here at zero distance also keeps the division below sound, given a `steadyPixels` of
    // 0 or more.
    if (!std::isfinite(distance) || distance <= steadyPixels || fullPixels <= 0.0f) {
        return {0.0f, 0.0f};
    }
    // With `fullPixels` 220, a target 110 pixels off gives an input of length 0.5.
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

bool LiesOnTheGround(platform::Vector3 size) { return size.y < LyingHeight && size.y < std::max(size.x, size.z); }

bool StillStandsAfterItsKillMark(platform::Vector3 size, double secondsSinceMark) {
    return secondsSinceMark >= FallSeconds && std::max(size.x, size.z) < PersonWidth && !LiesOnTheGround(size);
}

bool WantsRocket(bool rocketReady, std::size_t targetsInView) { return rocketReady && targetsInView >= RocketGroupSize; }

bool Trigger::Update(bool targetInView, float heat, float heatMax) {
    if (heatMax > 0.0f) {
        // The gap between the two shares stops flicker: with a maximum of 100, cooling starts at
        // 80 and ends at 35, and a heat of 50 keeps whichever state came before.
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
        // Doubling makes each leg overshoot the start: rightward legs of 1.5, 3 and 6 seconds end
        // 1.5 right, 1.5 left, then 4.5 right, counted in seconds of turning.
        _direction = -_direction;
        _legSeconds *= 2.0;
        _legEnds = now + _legSeconds;
        ++_legs;
    }
    return _direction * Input;
}

}  // namespace Implementations::Autoplay
