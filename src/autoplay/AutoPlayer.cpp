#include "autoplay/AutoPlayer.h"

#include "controls/JoystickOverride.h"
#include "progression/MoneyPanel.h"
#include "progression/ProgtressionScreen.h"
#include "progression/UpgradeButton.h"
#include "ui/AimController.h"
#include "ui/GetRocketScreen.h"
#include "ui/LoseScreen.h"
#include "ui/OverheatUI.h"
#include "ui/RocketButton.h"
#include "ui/WinScreen.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace Implementations::Autoplay {
namespace {

constexpr double ScanSeconds = 0.1;
constexpr double WorldScanSeconds = 0.25;

bool IsEnemyTag(const platform::GameObject& object) {
    return object.CompareTag("Enemy") || object.CompareTag("EnemyCar") || object.CompareTag("Helicopter");
}

bool Shown(const platform::Component* component) {
    return component != nullptr && component->IsActiveAndEnabled() && component->GetGameObject().ActiveInHierarchy();
}

bool Pressable(const platform::Button* button) { return Shown(button) && button->Interactable(); }

// The first button under `object` (itself included) that a tap would press.
// It looks without making a list: it runs several times a second in a fight.
platform::Button* FirstButton(const platform::GameObject& object) {
    if (!object.ActiveInHierarchy()) {
        return nullptr;
    }
    for (const auto& component : object.Components()) {
        if (auto* button = dynamic_cast<platform::Button*>(component.get()); Pressable(button)) {
            return button;
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (platform::Button* found = FirstButton(object.Child(i))) {
            return found;
        }
    }
    return nullptr;
}

// A whole number as a label shows it; -1 when the label holds none.
int ReadNumber(const platform::Text* text) {
    if (text == nullptr) {
        return -1;
    }
    const std::string& label = text->GetText();
    int value = -1;
    const auto [end, error] = std::from_chars(label.data(), label.data() + label.size(), value);
    return error == std::errc() && end == label.data() + label.size() ? value : -1;
}

// The colliders of one object, added to `out`.
void AppendColliders(const platform::GameObject& object, std::vector<platform::ObjectId>& out) {
    for (const auto& component : object.Components()) {
        if (dynamic_cast<const platform::Collider*>(component.get()) != nullptr) {
            out.push_back(component->Id());
        }
    }
}

// The world box of a collider that is on and in play; none when it is gone or off.
std::optional<platform::Bounds> ColliderBox(platform::ObjectId collider) {
    const auto* found = dynamic_cast<const platform::Collider*>(platform::Object::Find(collider));
    if (found == nullptr || !found->IsActiveAndEnabled()) {
        return std::nullopt;
    }
    return found->GetBounds();
}

const platform::Text* ChildText(const platform::GameObject& object, std::string_view name) {
    const platform::GameObject* child = object.FindChild(name);
    return child != nullptr && child->ActiveInHierarchy() ? child->GetComponent<platform::Text>() : nullptr;
}

// The enemy an object belongs to, null when none: the figure that moves as
// one (the nearest object with an animator, so a soldier whose every bone is
// tagged counts once), else the outermost tagged object.
platform::GameObject* EnemyOf(platform::GameObject& object) {
    platform::GameObject* tagged = nullptr;
    for (platform::GameObject* at = &object; at != nullptr; at = at->Parent()) {
        if (IsEnemyTag(*at)) {
            tagged = at;
        }
    }
    if (tagged == nullptr) {
        return nullptr;
    }
    for (platform::GameObject* at = &object; at != nullptr; at = at->Parent()) {
        if (at->GetComponent<platform::Animator>() != nullptr) {
            return at;
        }
    }
    return tagged;
}

// The first object named `name` in the tree under `object` (itself
// included), shown or not.
platform::GameObject* FindNamed(platform::GameObject& object, std::string_view name) {
    if (object.Name() == name) {
        return &object;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (platform::GameObject* found = FindNamed(object.Child(i), name)) {
            return found;
        }
    }
    return nullptr;
}

float ScreenDistance(platform::Vector2 a, platform::Vector2 b) {
    const platform::Vector2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

AutoPlayer::AutoPlayer(platform::World& world, platform::EventSystem& events) : _world(world), _events(events) {
    _targets.reserve(64);
    _seenEnemies.reserve(64);
    _parts.reserve(256);
    _partColliders.reserve(8);
    _down.reserve(64);
    _passed.reserve(64);
    _sightHits.reserve(32);
    _standing.reserve(64);
    _standingIds.reserve(64);
    _world.AddSystem(*this);
}

AutoPlayer::~AutoPlayer() { _world.RemoveSystem(*this); }

bool AutoPlayer::Firing() const { return _events.IsPointerDown(AimFinger); }

void AutoPlayer::AfterLateUpdate() {
    const double now = _world.GetClock().unscaledTime;
    if (now >= _nextScan) {
        Scan();
        _nextScan = now + ScanSeconds;
    }
    if (now >= _nextWorldScan) {
        _parts.clear();
        for (const auto& scene : _world.Scenes()) {
            for (std::size_t i = 0; i < scene->RootCount(); ++i) {
                platform::GameObject& root = scene->Root(i);
                if (root.GetComponent<platform::Canvas>() == nullptr) {
                    ScanWorld(root);
                }
            }
        }
        _nextWorldScan = now + WorldScanSeconds;
    }
    if (platform::Button* result = _screen.result.get(); Pressable(result)) {
        LiftAim();
        if (ReadyToTap(*result)) {
            Tap(*result);
        }
        return;
    }
    if (platform::Button* start = _screen.start.get(); Pressable(start)) {
        LiftAim();
        const int offer = _purchasesHere < MaxPurchasesPerScreen ? CheapestAffordable(_screen.offers, _screen.money) : -1;
        if (platform::Button* upgrade = offer >= 0 ? _screen.offerButtons[static_cast<std::size_t>(offer)].get() : nullptr;
            Pressable(upgrade)) {
            if (ReadyToTap(*upgrade)) {
                Tap(*upgrade);
                ++_purchasesHere;
                ++_purchases;
                _nextScan = 0.0;  // read the new money and prices on the next frame
            }
        } else if (ReadyToTap(*start)) {
            Tap(*start);
        }
        return;
    }
    _purchasesHere = 0;
    UI::JoystickOverride* joystick = _screen.joystick.get();
    if (!Shown(joystick)) {
        LiftAim();
        _targets.clear();
        return;
    }
    if (joystick->Id() != _level) {
        // A new level's display: the enemies seen falling belong to the last one.
        _level = joystick->Id();
        _down.clear();
        _passed.clear();
        _standingSeenAt = -1.0;
        _sweep.Stop();
        _aimedAt = {};
    }
    const platform::Camera* camera = platform::Camera::Main();
    _targets.clear();
    if (camera != nullptr) {
        SeeTargets(*camera);
        WatchKillMark(ReticlePoint(*camera));
    }
    if (RocketReady() && WantsRocket(true, _targets.size())) {
        platform::Button& rocket = *_screen.rocket.get();
        if (ReadyToTap(rocket)) {
            Tap(rocket);
            ++_rockets;
        }
    }
    Aim(*joystick, camera);
}

void AutoPlayer::Scan() {
    _screen.result.Reset();
    _screen.start.Reset();
    _screen.offerButtons.clear();
    _screen.offers.clear();
    _screen.money = -1;
    _screen.joystick.Reset();
    _screen.heat.Reset();
    _screen.rocket.Reset();
    _screen.rocketCooldown.Reset();
    _screen.reticle.Reset();
    _screen.killMark.Reset();
    for (const auto& scene : _world.Scenes()) {
        // Everything a player can see and tap lives under a screen canvas,
        // and those are roots; the level's world is left alone.
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            platform::GameObject& root = scene->Root(i);
            if (root.GetComponent<platform::Canvas>() != nullptr) {
                ScanObject(root);
            }
        }
    }
}

void AutoPlayer::ScanObject(platform::GameObject& object) {
    if (!object.IsAlive() || !object.ActiveSelf()) {
        return;
    }
    for (const auto& owned : object.Components()) {
        platform::Component* component = owned.get();
        if (!component->IsActiveAndEnabled()) {
            continue;
        }
        if (dynamic_cast<UI::WinScreen*>(component) != nullptr || dynamic_cast<UI::LoseScreen*>(component) != nullptr ||
            dynamic_cast<UI::GetRocketScreen*>(component) != nullptr) {
            if (!_screen.result) {
                _screen.result = FirstButton(object);
            }
        } else if (auto* upgrade = dynamic_cast<Progression::UpgradeButton*>(component)) {
            // An upgrade the screen marks as unaffordable is passed over; the
            // rest are judged by their price label against the money shown.
            const platform::GameObject* cannot = object.FindChild("CantUpgrade");
            platform::Button* button = object.GetComponent<platform::Button>();
            const int price = ReadNumber(ChildText(object, "Price"));
            if (Pressable(button) && price >= 0 && (cannot == nullptr || !cannot->ActiveInHierarchy())) {
                _screen.offerButtons.emplace_back(button);
                _screen.offers.push_back(SeenOffer{price});
            }
            (void)upgrade;
        } else if (dynamic_cast<Progression::MoneyPanel*>(component) != nullptr) {
            if (const auto* text = object.GetComponentInChildren<platform::Text>()) {
                _screen.money = ReadNumber(text);
            }
        } else if (dynamic_cast<Progression::ProgtressionScreen*>(component) != nullptr) {
            if (const platform::GameObject* start = object.FindChild("Panel")) {
                if (const platform::GameObject* button = start->FindChild("StartButton")) {
                    _screen.start = button->GetComponent<platform::Button>();
                }
            }
        } else if (dynamic_cast<UI::AimController*>(component) != nullptr) {
            if (platform::GameObject* reticle = FindNamed(object, "Reticle")) {
                _screen.reticle = reticle;
                _screen.killMark = FindNamed(*reticle, "Kill Mark");
            }
        } else if (auto* joystick = dynamic_cast<UI::JoystickOverride*>(component)) {
            _screen.joystick = joystick;
        } else if (dynamic_cast<UI::OverheatUI*>(component) != nullptr) {
            _screen.heat = object.GetComponentInChildren<platform::Slider>(true);
        } else if (dynamic_cast<UI::RocketButton*>(component) != nullptr) {
            _screen.rocket = FirstButton(object);
            if (platform::Slider* cooldown = object.GetComponentInChildren<platform::Slider>(true)) {
                _screen.rocketCooldown = &cooldown->GetGameObject();
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        ScanObject(object.Child(i));
    }
}

void AutoPlayer::ScanWorld(platform::GameObject& object) {
    if (!object.IsAlive() || !object.ActiveSelf()) {
        return;
    }
    if (IsEnemyTag(object)) {
        _partColliders.clear();
        AppendColliders(object, _partColliders);
        if (!_partColliders.empty()) {
            const platform::ObjectId enemy = EnemyOf(object)->Id();
            for (const platform::ObjectId collider : _partColliders) {
                _parts.push_back(EnemyPart{collider, enemy});
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        ScanWorld(object.Child(i));
    }
}

void AutoPlayer::SeeTargets(const platform::Camera& camera) {
    const platform::FrustumPlanes planes = camera.CalculateFrustumPlanes();
    const float width = static_cast<float>(camera.PixelWidth());
    const float height = static_cast<float>(camera.PixelHeight());
    _seenEnemies.clear();
    for (platform::Renderer* renderer : platform::Renderer::AllVisible()) {
        platform::GameObject* enemy = EnemyOf(renderer->GetGameObject());
        if (enemy == nullptr || !enemy->ActiveInHierarchy()) {
            continue;
        }
        const platform::Bounds bounds = renderer->WorldBounds();
        if (!platform::TestPlanesAABB(planes, bounds)) {
            continue;
        }
        const platform::Vector3 point = camera.WorldToScreenPoint(bounds.center);
        if (!(point.z > 0.0f) || point.x < 0.0f || point.y < 0.0f || point.x > width || point.y > height ||
            Hidden(camera, bounds.center, *enemy)) {
            continue;
        }
        // One enemy drawn by several renderers counts once, at its first part seen.
        bool known = false;
        for (const platform::GameObject* seen : _seenEnemies) {
            known = known || seen == enemy;
        }
        if (!known) {
            _seenEnemies.push_back(enemy);
            _targets.push_back(SeenTarget{{point.x, point.y}, point.z});
        }
    }
    // Enemies that are only colliders to the eye (hit boxes) show by those.
    for (const EnemyPart& part : _parts) {
        bool known = false;
        for (const platform::GameObject* seen : _seenEnemies) {
            known = known || seen->Id() == part.enemy;
        }
        const std::optional<platform::Bounds> box = known ? std::nullopt : ColliderBox(part.collider);
        if (!box) {
            continue;
        }
        const platform::Bounds& bounds = *box;
        if (!platform::TestPlanesAABB(planes, bounds)) {
            continue;
        }
        const platform::Vector3 point = camera.WorldToScreenPoint(bounds.center);
        if (!(point.z > 0.0f) || point.x < 0.0f || point.y < 0.0f || point.x > width || point.y > height) {
            continue;
        }
        auto* enemy = dynamic_cast<platform::GameObject*>(platform::Object::Find(part.enemy));
        if (enemy != nullptr && enemy->ActiveInHierarchy() && !Hidden(camera, bounds.center, *enemy)) {
            _seenEnemies.push_back(enemy);
            _targets.push_back(SeenTarget{{point.x, point.y}, point.z});
        }
    }
}

bool AutoPlayer::Hidden(const platform::Camera& camera, const platform::Vector3& point,
                        const platform::GameObject& enemy) {
    // What the picture shows in front of that point: the first solid thing on
    // the line from the eye, if it is no part of this enemy.
    const platform::Vector3 eye = camera.GetTransform().Position();
    const platform::Vector3 toPoint = point - eye;
    const float distance = platform::Magnitude(toPoint);
    if (distance <= 0.001f || platform::PhysicsWorld::Find(_world) == nullptr) {
        return false;  // a world without solids hides nothing
    }
    // As wide as a shot, so a target that only shows a sliver over its cover counts as covered.
    platform::Physics::SphereCastAll(eye, SightRadius, toPoint / distance, _sightHits, distance);
    for (const platform::RaycastHit& hit : _sightHits) {
        if (hit.collider == nullptr || hit.collider->IsTrigger()) {
            continue;
        }
        return EnemyOf(hit.collider->GetGameObject()) != &enemy && hit.distance < distance - SightSlack;
    }
    return false;
}

bool AutoPlayer::ReadyToTap(const platform::Button& button) {
    const double now = _world.GetClock().unscaledTime;
    if (_waitingFor != button.Id()) {
        _waitingFor = button.Id();
        _tapAt = now + platform::Random::Range(MinReactionSeconds, MaxReactionSeconds);
        return false;
    }
    return now >= _tapAt;
}

void AutoPlayer::Tap(platform::Button& button) {
    _waitingFor = {};
    const platform::RectTransform* rect = button.GetGameObject().GetComponent<platform::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const platform::Vector2 centre = rect->WorldRect().Center();
    ++_taps;
    _events.PointerDown(TapFinger, centre);
    _events.PointerUp(TapFinger, centre);
}

void AutoPlayer::Aim(UI::JoystickOverride& joystick, const platform::Camera* camera) {
    const platform::Slider* heat = _screen.heat.get();
    const bool heatShown = heat != nullptr && heat->GetGameObject().ActiveInHierarchy();
    const double now = _world.GetClock().time;
    // The nearest enemy still standing. With none in view, the aim looks
    // around for a while after the last one was seen.
    _standing.clear();
    _standingIds.clear();
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        if (!IsDown(_seenEnemies[i]->Id())) {
            _standing.push_back(_targets[i]);
            _standingIds.push_back(_seenEnemies[i]->Id());
        }
    }
    const SeenTarget* target = NearestTarget(_standing);
    const bool searching = target == nullptr && _standingSeenAt >= 0.0 && now - _standingSeenAt <= SearchSeconds;
    if (target != nullptr && camera != nullptr) {
        const platform::ObjectId id = _standingIds[static_cast<std::size_t>(target - _standing.data())];
        const platform::Vector2 reticle = ReticlePoint(*camera);
        const bool onIt = ScreenDistance(target->screen, reticle) <= SteadyAimPixels * PictureScale(*camera) * 4.0f;
        _standingSeenAt = now;
        _standingSide = target->screen.x >= reticle.x ? 1.0f : -1.0f;
        _sweep.Stop();
        // Only time the gun is seen firing (its heat bar rising) counts
        // toward giving up: an enemy the gun will not fire at yet is waited for.
        const float heatNow = heatShown ? heat->Value() : 0.0f;
        if (heatNow > _lastHeat) {
            _heatRoseAt = now;
        }
        const bool firing = now - _heatRoseAt <= FiringGapSeconds;
        if (id != _aimedAt || !onIt || !_events.IsPointerDown(AimFinger)) {
            _aimedAt = id;
            _firedAtAimed = 0.0;
            _idleAtAimed = 0.0;
        } else if (firing) {
            _firedAtAimed += _world.GetClock().deltaTime;
            _idleAtAimed = 0.0;
            if (_firedAtAimed >= GiveUpSeconds) {
                MarkDown(id);
                _aimedAt = {};
            }
        } else {
            // The gun holds fire on it: it is not in the fight yet. Look at the others a while.
            _idleAtAimed += _world.GetClock().deltaTime;
            if (_idleAtAimed >= HoldFireSeconds) {
                PassOver(id);
                _aimedAt = {};
                _idleAtAimed = 0.0;
            }
        }
    }
    _lastHeat = heatShown ? heat->Value() : 0.0f;
    const bool hold = _trigger.Update(target != nullptr || searching, heatShown ? heat->Value() : 0.0f,
                                      heatShown ? heat->MaxValue() : 0.0f);
    if (!hold || camera == nullptr) {
        _sweep.Stop();
        LiftAim();
        return;
    }
    const platform::RectTransform* area = joystick.GetGameObject().GetComponent<platform::RectTransform>();
    if (area == nullptr) {
        return;
    }
    const platform::Rect rect = area->WorldRect();
    if (_events.IsPointerDown(AimFinger) && !UI::JoystickOverride::Pressed) {
        // The game let go of the joystick under the finger (a tutorial step
        // does): lift and take hold again, as a player would.
        LiftAim();
        return;
    }
    if (!_events.IsPointerDown(AimFinger)) {
        _events.PointerDown(AimFinger, rect.Center());
        return;
    }
    // The ring follows the finger; keeping the finger ahead of the ring by
    // the wanted input (in the ring's half sizes) steers the turret.
    const platform::GameObject& object = joystick.GetGameObject();
    const platform::RectTransform* ring =
        object.ChildCount() > 0 ? object.Child(0).GetComponent<platform::RectTransform>() : nullptr;
    if (ring == nullptr) {
        return;
    }
    const platform::Rect ringRect = ring->WorldRect();
    platform::Vector2 input{0.0f, 0.0f};
    if (target != nullptr) {
        const float scale = PictureScale(*camera);
        input = AimInput(target->screen, ReticlePoint(*camera), FullAimPixels * scale, SteadyAimPixels * scale);
    } else {
        input.x = _sweep.Update(now, _standingSide);
        if (_sweep.Legs() >= LegsBeforeRetry) {
            // Looked all round and found no one: perhaps one seen falling still stands.
            _down.clear();
            _sweep.Stop();
        }
    }
    const platform::Vector2 reach = ringRect.size * 0.5f * joystick.HandleRange();
    const platform::Vector2 finger = ringRect.Center() + platform::Vector2(input.x * reach.x, input.y * reach.y);
    if (!rect.Contains(finger)) {
        // Out of room: lift and take hold again in the middle, as a thumb does.
        LiftAim();
        return;
    }
    _events.PointerMove(AimFinger, finger);
}

void AutoPlayer::LiftAim() {
    if (const auto position = _events.PointerPosition(AimFinger)) {
        _events.PointerUp(AimFinger, *position);
    }
}

bool AutoPlayer::RocketReady() const {
    const platform::Button* rocket = _screen.rocket.get();
    const platform::GameObject* cooldown = _screen.rocketCooldown.get();
    return Pressable(rocket) && (cooldown == nullptr || !cooldown->ActiveInHierarchy());
}

float AutoPlayer::PictureScale(const platform::Camera& camera) {
    return static_cast<float>(camera.PixelHeight()) / AimPicturePixels;
}

platform::Vector2 AutoPlayer::ReticlePoint(const platform::Camera& camera) const {
    const platform::GameObject* reticle = _screen.reticle.get();
    if (reticle != nullptr && reticle->ActiveInHierarchy()) {
        if (const auto* rect = reticle->GetComponent<platform::RectTransform>()) {
            return rect->WorldRect().Center();
        }
    }
    return {static_cast<float>(camera.PixelWidth()) * 0.5f, static_cast<float>(camera.PixelHeight()) * 0.5f};
}

void AutoPlayer::WatchKillMark(platform::Vector2 reticle) {
    const platform::GameObject* mark = _screen.killMark.get();
    const bool shown = mark != nullptr && mark->ActiveInHierarchy();
    if (shown && !_killMarkShown) {
        // The shot that killed went where the reticle is: the enemy closest to it fell.
        const SeenTarget* closest = nullptr;
        std::size_t index = 0;
        for (std::size_t i = 0; i < _targets.size(); ++i) {
            if (!IsDown(_seenEnemies[i]->Id()) &&
                (closest == nullptr ||
                 ScreenDistance(_targets[i].screen, reticle) < ScreenDistance(closest->screen, reticle))) {
                closest = &_targets[i];
                index = i;
            }
        }
        if (closest != nullptr) {
            MarkDown(_seenEnemies[index]->Id());
        }
    }
    _killMarkShown = shown;
}

bool AutoPlayer::IsDown(platform::ObjectId enemy) const {
    for (const platform::ObjectId down : _down) {
        if (down == enemy) {
            return true;
        }
    }
    const double now = _world.GetClock().time;
    for (const Passed& passed : _passed) {
        if (passed.enemy == enemy && now < passed.until) {
            return true;
        }
    }
    return false;
}

void AutoPlayer::PassOver(platform::ObjectId enemy) {
    const double until = _world.GetClock().time + PassSeconds;
    for (Passed& passed : _passed) {
        if (passed.enemy == enemy || _world.GetClock().time >= passed.until) {
            passed = {enemy, until};
            return;
        }
    }
    _passed.push_back({enemy, until});
}

void AutoPlayer::MarkDown(platform::ObjectId enemy) {
    if (!IsDown(enemy)) {
        _down.push_back(enemy);
    }
}

}  // namespace Implementations::Autoplay
