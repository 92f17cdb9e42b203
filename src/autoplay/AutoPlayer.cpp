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
#include "ui/SpotController.h"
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
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace Implementations::Autoplay {
namespace {

// The upgrade screen's money and prices count up and change with each
// purchase, so it is read this often while it shows.
constexpr double ScanSeconds = 0.1;
// In a level the UI is read again when what it shows changes, and also this
// often, for objects made under it since the last read.
constexpr double SlowScanSeconds = 1.0;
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
        if (auto* button = platform::ComponentAs<platform::Button>(component.get()); Pressable(button)) {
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

// The world box of a collider that is on and in play; none when it is gone or off.
std::optional<platform::Bounds> ColliderBox(const platform::Collider* collider) {
    if (collider == nullptr || !collider->IsActiveAndEnabled()) {
        return std::nullopt;
    }
    return collider->GetBounds();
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

// A hint that asks for a tap: a label that starts with the word "TAP".
bool AsksForTap(const platform::Text& text) {
    const std::string& label = text.GetText();
    constexpr std::string_view Word = "TAP";
    if (label.size() < Word.size() || (label.size() > Word.size() && std::isalpha(static_cast<unsigned char>(label[Word.size()])))) {
        return false;
    }
    for (std::size_t i = 0; i < Word.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(label[i])) != Word[i]) {
            return false;
        }
    }
    return true;
}

// The shown images directly under `object`, as pieces of an arrow.
void ArrowPieces(const platform::GameObject& object, std::vector<ArrowPiece>& out) {
    out.clear();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const platform::GameObject& child = object.Child(i);
        const auto* image = child.GetComponent<platform::Image>();
        const auto* rect = child.GetComponent<platform::RectTransform>();
        if (Shown(image) && rect != nullptr && child.GetComponent<platform::Text>() == nullptr) {
            const platform::Rect area = rect->WorldRect();
            out.push_back(ArrowPiece{area.Center(), area.size.x * area.size.y});
        }
    }
}

// The first arrow drawn under a hint: an object whose shown child images
// read as an arrow.
std::optional<ArrowLine> FindArrow(const platform::GameObject& object, std::vector<ArrowPiece>& pieces) {
    if (!object.ActiveInHierarchy()) {
        return std::nullopt;
    }
    ArrowPieces(object, pieces);
    if (const std::optional<ArrowLine> arrow = ReadArrow(pieces)) {
        return arrow;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (const std::optional<ArrowLine> arrow = FindArrow(object.Child(i), pieces)) {
            return arrow;
        }
    }
    return std::nullopt;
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
    _down.reserve(64);
    _passed.reserve(64);
    _candidates.reserve(64);
    _sights.reserve(64);
    _arrowPieces.reserve(16);
    _buttonCentres.reserve(32);
    _watched.reserve(64);
    _standing.reserve(64);
    _standingIds.reserve(64);
    _world.AddSystem(*this);
}

AutoPlayer::~AutoPlayer() { _world.RemoveSystem(*this); }

bool AutoPlayer::Firing() const { return _events.IsPointerDown(AimFinger); }

void AutoPlayer::AfterLateUpdate() {
    const double now = _world.GetClock().unscaledTime;
    // On the upgrade screen its labels are read often; elsewhere the UI is
    // read again when what it shows changes.
    const bool upgrading = Pressable(_screen.start.get());  // before a read that may find it gone
    if (now >= _nextScan || ScreenChanged()) {
        Scan();
        // A hint whose button is not read yet is read again soon.
        const bool hintUnread = !_screen.hints.empty() && !_screen.prompted;
        _nextScan = now + (Pressable(_screen.start.get()) || upgrading || hintUnread ? ScanSeconds : SlowScanSeconds);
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
        _sights.clear();
        _standingSeenAt = -1.0;
        _fightShownAt = -1.0;
        _fightMarkSeen = -1;
        _sweep.Stop();
        _aimedAt = {};
    }
    const platform::Camera* camera = platform::Camera::Main();
    _targets.clear();
    if (camera != nullptr) {
        SeeTargets(*camera);
        WatchKillMark(ReticlePoint(*camera), PictureScale(*camera));
    }
    if (platform::Button* prompted = _screen.prompted.get(); Pressable(prompted)) {
        // The screen asks for this button: a player does what the hint says.
        if (ReadyToTap(*prompted)) {
            Tap(*prompted);
            ++_prompts;
            if (prompted == _screen.rocket.get()) {
                ++_rockets;
                _rocketAt = _world.GetClock().time;
            }
        }
    } else if (RocketReady() && (WantsRocket(true, _targets.size()) || _firedAtAimed >= RocketAfterSeconds)) {
        // A group, or one the gun's shots do not hurt: a rocket goes at it.
        platform::Button& rocket = *_screen.rocket.get();
        if (ReadyToTap(rocket)) {
            Tap(rocket);
            ++_rockets;
            _rocketAt = _world.GetClock().time;
        }
    }
    Aim(*joystick, camera);
}

bool AutoPlayer::ScreenChanged() {
    std::size_t roots = 0;
    for (const auto& scene : _world.Scenes()) {
        roots += scene->RootCount() + 1;
    }
    if (roots != _rootsSeen) {
        return true;
    }
    for (std::size_t i = 0; i < _watched.size(); ++i) {
        const platform::GameObject* object = _watched[i].get();
        if (object == nullptr || object->ActiveInHierarchy() != _watchedShown[i]) {
            return true;
        }
    }
    return false;
}

bool AutoPlayer::FightRuns() const { return ShownFightMark() >= 0; }

int AutoPlayer::ShownFightMark() const {
    for (std::size_t i = 0; i < _screen.fightMarks.size(); ++i) {
        if (const platform::GameObject* shown = _screen.fightMarks[i].get(); shown != nullptr && shown->ActiveInHierarchy()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void AutoPlayer::FightChanged() {
    std::erase_if(_passed, [](const Passed& passed) { return passed.until == UntilTheFightChanges; });
}

void AutoPlayer::Scan() {
    ++_screenReads;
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
    _screen.hitMarks.Reset();
    _screen.buttons.clear();
    _screen.hints.clear();
    _screen.prompted.Reset();
    _screen.fightMarks.clear();
    _watched.clear();
    _rootsSeen = 0;
    for (const auto& scene : _world.Scenes()) {
        _rootsSeen += scene->RootCount() + 1;
        // Everything a player can see and tap lives under a screen canvas,
        // and those are roots; the level's world is left alone.
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            platform::GameObject& root = scene->Root(i);
            if (root.GetComponent<platform::Canvas>() != nullptr) {
                ScanObject(root, root.ActiveSelf());
            }
        }
    }
    ReadPrompt();
    _watchedShown.resize(_watched.size());
    for (std::size_t i = 0; i < _watched.size(); ++i) {
        const platform::GameObject* object = _watched[i].get();
        _watchedShown[i] = object != nullptr && object->ActiveInHierarchy();
    }
}

void AutoPlayer::ReadPrompt() {
    std::vector<ArrowPiece>& pieces = _arrowPieces;
    std::vector<platform::Vector2>& centres = _buttonCentres;
    centres.clear();
    for (const auto& button : _screen.buttons) {
        const platform::Button* shown = button.get();
        const auto* rect = shown != nullptr ? shown->GetGameObject().GetComponent<platform::RectTransform>() : nullptr;
        centres.push_back(rect != nullptr ? rect->WorldRect().Center() : platform::Vector2{-1.0e6f, -1.0e6f});
    }
    for (const auto& hint : _screen.hints) {
        const platform::GameObject* shown = hint.get();
        if (shown == nullptr) {
            continue;
        }
        if (const std::optional<ArrowLine> arrow = FindArrow(*shown, pieces)) {
            if (const int pointed = PointedAt(*arrow, centres); pointed >= 0) {
                _screen.prompted = _screen.buttons[static_cast<std::size_t>(pointed)];
                return;
            }
        }
    }
}

void AutoPlayer::ScanObject(platform::GameObject& object, bool shown) {
    if (!object.IsAlive()) {
        return;
    }
    // Hidden parts are walked too, to notice when the screens, hints and
    // marks among them come up.
    shown = shown && object.ActiveSelf();
    bool watch = false;
    for (const auto& owned : object.Components()) {
        platform::Component* component = owned.get();
        if (platform::ComponentAs<UI::WinScreen>(component) != nullptr || platform::ComponentAs<UI::LoseScreen>(component) != nullptr ||
            platform::ComponentAs<UI::GetRocketScreen>(component) != nullptr) {
            watch = true;
            if (shown && component->IsActiveAndEnabled() && !_screen.result) {
                _screen.result = FirstButton(object);
            }
        } else if (platform::ComponentAs<Progression::ProgtressionScreen>(component) != nullptr) {
            watch = true;
            if (shown && component->IsActiveAndEnabled()) {
                if (const platform::GameObject* start = object.FindChild("Panel")) {
                    if (const platform::GameObject* button = start->FindChild("StartButton")) {
                        _screen.start = button->GetComponent<platform::Button>();
                    }
                }
            }
        } else if (platform::ComponentAs<UI::JoystickOverride>(component) != nullptr ||
                   platform::ComponentAs<UI::RocketButton>(component) != nullptr ||
                   platform::ComponentAs<UI::OverheatUI>(component) != nullptr ||
                   platform::ComponentAs<UI::AimController>(component) != nullptr) {
            watch = true;
        } else if (auto* mark = platform::ComponentAs<UI::SpotController>(component)) {
            if (platform::GameObject* running = mark->RunningIcon()) {
                _screen.fightMarks.emplace_back(running);
                _watched.emplace_back(running);
            }
        } else if (auto* text = platform::ComponentAs<platform::Text>(component)) {
            if (AsksForTap(*text) && object.Parent() != nullptr) {
                watch = true;
                if (shown && component->IsActiveAndEnabled()) {
                    _screen.hints.emplace_back(object.Parent());
                }
            }
        }
        if (!shown || !component->IsActiveAndEnabled()) {
            continue;
        }
        if (platform::ComponentAs<Progression::UpgradeButton>(component) != nullptr) {
            // An upgrade the screen marks as unaffordable is passed over; the
            // rest are judged by their price label against the money shown.
            const platform::GameObject* cannot = object.FindChild("CantUpgrade");
            platform::Button* button = object.GetComponent<platform::Button>();
            const int price = ReadNumber(ChildText(object, "Price"));
            if (Pressable(button) && price >= 0 && (cannot == nullptr || !cannot->ActiveInHierarchy())) {
                _screen.offerButtons.emplace_back(button);
                _screen.offers.push_back(SeenOffer{price});
            }
        } else if (platform::ComponentAs<Progression::MoneyPanel>(component) != nullptr) {
            if (const auto* text = object.GetComponentInChildren<platform::Text>()) {
                _screen.money = ReadNumber(text);
            }
        } else if (platform::ComponentAs<UI::AimController>(component) != nullptr) {
            if (platform::GameObject* reticle = FindNamed(object, "Reticle")) {
                _screen.reticle = reticle;
                _screen.killMark = FindNamed(*reticle, "Kill Mark");
                _screen.hitMarks = FindNamed(object, "Hit Marks");
                _watched.emplace_back(reticle);
            }
        } else if (auto* joystick = platform::ComponentAs<UI::JoystickOverride>(component)) {
            _screen.joystick = joystick;
        } else if (platform::ComponentAs<UI::OverheatUI>(component) != nullptr) {
            _screen.heat = object.GetComponentInChildren<platform::Slider>(true);
        } else if (platform::ComponentAs<UI::RocketButton>(component) != nullptr) {
            _screen.rocket = FirstButton(object);
            if (platform::Slider* cooldown = object.GetComponentInChildren<platform::Slider>(true)) {
                _screen.rocketCooldown = &cooldown->GetGameObject();
            }
        } else if (auto* button = platform::ComponentAs<platform::Button>(component)) {
            _screen.buttons.emplace_back(button);  // pressable or not yet: a hint may point at it
        }
    }
    if (watch) {
        _watched.emplace_back(&object);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        ScanObject(object.Child(i), shown);
    }
}

void AutoPlayer::ScanWorld(platform::GameObject& object) {
    if (!object.IsAlive() || !object.ActiveSelf()) {
        return;
    }
    if (IsEnemyTag(object)) {
        platform::GameObject* enemy = nullptr;
        for (const auto& component : object.Components()) {
            if (auto* collider = platform::ComponentAs<platform::Collider>(component.get())) {
                enemy = enemy != nullptr ? enemy : EnemyOf(object);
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
    // Each enemy once, as the boxes of its parts in view make it up.
    _candidates.clear();
    _partBoxes.clear();
    const auto add = [this](platform::GameObject& enemy, const platform::Bounds& box) {
        std::size_t index = 0;
        while (index < _candidates.size() && _candidates[index].enemy != &enemy) {
            ++index;
        }
        if (index == _candidates.size()) {
            _candidates.push_back(Candidate{&enemy, box, box});
        } else {
            Candidate& known = _candidates[index];
            known.box.Encapsulate(box.Min());
            known.box.Encapsulate(box.Max());
            if (box.Max().y > known.top.Max().y) {
                known.top = box;
            }
        }
        _partBoxes.push_back(PartBox{index, box});
    };
    for (platform::Renderer* renderer : platform::Renderer::AllVisible()) {
        platform::GameObject* enemy = EnemyOf(renderer->GetGameObject());
        if (enemy == nullptr || !enemy->ActiveInHierarchy()) {
            continue;
        }
        const platform::Bounds bounds = renderer->WorldBounds();
        if (platform::TestPlanesAABB(planes, bounds)) {
            add(*enemy, bounds);
        }
    }
    // Enemies that are only colliders to the eye (hit boxes) show by those.
    const std::size_t drawn = _candidates.size();
    for (const EnemyPart& part : _parts) {
        bool known = false;
        for (std::size_t i = 0; i < drawn && !known; ++i) {
            known = _candidates[i].enemy->Id() == part.enemy.Id();
        }
        const std::optional<platform::Bounds> box = known ? std::nullopt : ColliderBox(part.collider.get());
        if (!box || !platform::TestPlanesAABB(planes, *box)) {
            continue;
        }
        platform::GameObject* enemy = part.enemy.get();
        if (enemy != nullptr && enemy->ActiveInHierarchy()) {
            add(*enemy, *box);
        }
    }
    const double now = _world.GetClock().unscaledTime;
    std::erase_if(_sights, [now](const SightMemo& memo) { return now >= memo.until; });
    _seenEnemies.clear();
    for (std::size_t i = 0; i < _candidates.size(); ++i) {
        const platform::Vector3 size = _candidates[i].box.Size();
        const platform::ObjectId id = _candidates[i].enemy->Id();
        std::erase_if(_down, [&](const Down& down) {
            return down.enemy == id && StillStandsAfterItsKillMark(size, _world.GetClock().time - down.at);
        });
        if (LiesOnTheGround(size)) {
            continue;  // a body on the ground is down, whoever shot it
        }
        platform::Vector3 aimAt{0.0f, 0.0f, 0.0f};
        const Sight sight = Look(camera, i, aimAt);
        if (sight == Sight::Hidden) {
            continue;
        }
        const platform::Vector3 point = camera.WorldToScreenPoint(aimAt);
        if (!(point.z > 0.0f)) {
            continue;
        }
        // A part in view whose middle lies past the screen's edge (a
        // helicopter high above) is seen at that edge, after any enemy seen
        // within the screen: the aim turns toward it.
        const bool edge = point.x < 0.0f || point.y < 0.0f || point.x > width || point.y > height;
        const platform::Vector2 onScreen{std::clamp(point.x, 0.0f, width), std::clamp(point.y, 0.0f, height)};
        _seenEnemies.push_back(_candidates[i].enemy);
        _targets.push_back(SeenTarget{onScreen, point.z, edge, sight == Sight::Covered});
    }
}

AutoPlayer::Sight AutoPlayer::Look(const platform::Camera& camera, std::size_t index, platform::Vector3& aimAt) {
    const Candidate& candidate = _candidates[index];
    const platform::ObjectId id = candidate.enemy->Id();
    aimAt = candidate.box.center;
    for (const SightMemo& memo : _sights) {
        if (memo.enemy == id) {
            aimAt += memo.offset;
            return memo.sight;
        }
    }
    const platform::Vector3 eye = camera.GetTransform().Position();
    SightMemo memo{id, _world.GetClock().unscaledTime + SightSeconds, Sight::Open, {0.0f, 0.0f, 0.0f}};
    if (Hidden(eye, candidate.box.center, *candidate.enemy)) {
        // Its middle is behind cover: a part that shows over or beside it,
        // the highest first, is what the player sees of it.
        memo.sight = Sight::Hidden;
        int looked = 0;
        const auto tryPart = [&](const platform::Bounds& part) {
            ++looked;
            if (!Hidden(eye, part.center, *candidate.enemy)) {
                memo.sight = Sight::Covered;
                memo.offset = part.center - candidate.box.center;
            }
        };
        tryPart(candidate.top);
        for (std::size_t p = 0; p < _partBoxes.size() && memo.sight == Sight::Hidden && looked < PartsLookedAt; ++p) {
            const platform::Bounds& part = _partBoxes[p].box;
            if (_partBoxes[p].candidate == index && part.center != candidate.top.center) {
                tryPart(part);
            }
        }
    }
    _sights.push_back(memo);
    aimAt += memo.offset;
    return memo.sight;
}

bool AutoPlayer::Hidden(const platform::Vector3& eye, const platform::Vector3& point,
                        const platform::GameObject& enemy) {
    // What the picture shows in front of that point: the first solid thing on
    // the line from the eye, if it is no part of this enemy.
    const platform::Vector3 toPoint = point - eye;
    const float distance = platform::Magnitude(toPoint);
    if (distance <= 0.001f || platform::PhysicsWorld::Find(_world) == nullptr) {
        return false;  // a world without solids hides nothing
    }
    ++_sightCasts;
    // As wide as a shot, so a target that only shows a sliver over its cover counts as covered.
    platform::RaycastHit hit;
    if (!platform::Physics::SphereCast(eye, SightRadius, toPoint / distance, hit, distance) || hit.collider == nullptr) {
        return false;
    }
    return EnemyOf(hit.collider->GetGameObject()) != &enemy && hit.distance < distance - SightSlack;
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
    const platform::Clock& clock = _world.GetClock();
    const double now = clock.time;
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
    const bool fightRuns = FightRuns();
    if (const int mark = ShownFightMark(); mark != _fightMarkSeen) {
        _fightMarkSeen = mark;
        FightChanged();
    }
    // Shots come at the game's pace, so the gap between them is in its seconds.
    const float heatNow = heatShown ? heat->Value() : 0.0f;
    if (heatNow > _lastHeat) {
        _heatRoseAt = now;
    }
    const bool firing = now - _heatRoseAt <= FiringGapSeconds;
    if (const platform::GameObject* marks = _screen.hitMarks.get(); marks != nullptr && marks->ActiveInHierarchy()) {
        for (std::size_t i = 0; i < marks->ChildCount(); ++i) {
            if (marks->Child(i).ActiveSelf()) {
                _hitMarkAt = now;
                break;
            }
        }
    }
    // The one aimed at stays the target while it stands in view: a player
    // finishes one before turning to the next.
    const SeenTarget* target = NearestTarget(_standing);
    for (std::size_t i = 0; i < _standingIds.size(); ++i) {
        if (_standingIds[i] == _aimedAt && (!_standing[i].atEdge || target == nullptr || target->atEdge)) {
            target = &_standing[i];
            break;
        }
    }
    if (!fightRuns) {
        _fightShownAt = -1.0;
    } else if (_fightShownAt < 0.0) {
        _fightShownAt = now;
    }
    // While the route bar says the fight runs, an enemy is still out there:
    // once the fight camera has had its turn, look round for it.
    const bool searching = target == nullptr && ((_standingSeenAt >= 0.0 && now - _standingSeenAt <= SearchSeconds) ||
                                                 (fightRuns && now - _fightShownAt >= FightTurnSeconds));
    if (target != nullptr && camera != nullptr) {
        const platform::ObjectId id = _standingIds[static_cast<std::size_t>(target - _standing.data())];
        const platform::Vector2 reticle = ReticlePoint(*camera);
        const bool onIt = ScreenDistance(target->screen, reticle) <= SteadyAimPixels * PictureScale(*camera) * 4.0f;
        _standingSeenAt = now;
        _standingSide = target->screen.x >= reticle.x ? 1.0f : -1.0f;
        _sweep.Stop();
        // Only time the gun is seen firing (its heat bar rising) with the
        // reticle on the enemy counts toward giving up, in the player's own
        // seconds: an enemy the gun will not fire at yet is waited for, and a
        // slow or dimmed screen does not stretch the patience.
        const double seconds = clock.unscaledDeltaTime;
        const float distance = ScreenDistance(target->screen, reticle);
        // Back on one after a while without it (it was taken for down, or
        // out of sight) starts its counts again.
        const bool fresh = id != _aimedAt || now - _aimedLastAt > LostSightSeconds;
        _aimedLastAt = now;
        if (fresh || onIt || !_events.IsPointerDown(AimFinger) ||
            distance < _closestToAimed - StuckPixels * PictureScale(*camera)) {
            // Turning closer, on it, or not turning at all: the turret is not stuck.
            _closestToAimed = distance;
            _closingSince = now;
        } else if (now - _closingSince >= StuckSeconds) {
            // The reticle comes no nearer however the aim pulls: the turret
            // cannot turn that far (a body low in front of the vehicle). Look
            // at the others a while.
            PassOver(id, PassSeconds);
            _aimedAt = {};
            _closestToAimed = 1.0e9f;
        }
        if (fresh || id != _aimedAt) {
            _aimedAt = id;
            _firedAtAimed = 0.0;
            _idleAtAimed = 0.0;
        } else if (!_events.IsPointerDown(AimFinger) || now - _rocketAt < RocketModeSeconds) {
            // Cooling the gun, or a rocket on its way: the count waits, so an
            // enemy the shots never hurt is given up even when the gun heats
            // up sooner.
        } else if (!firing) {
            // The gun holds fire, on it or on the way to it: nothing in view
            // is in this fight (it is further down the road, or its group has
            // not come in). Look past it until the fight changes.
            _idleAtAimed += seconds;
            if (_idleAtAimed >= HoldFireSeconds) {
                PassOver(id, UntilTheFightChanges);
                _aimedAt = {};
                _idleAtAimed = 0.0;
            }
        } else if (!onIt) {
            // Turned off it: the count starts again.
            _firedAtAimed = 0.0;
            _idleAtAimed = 0.0;
        } else if (now - _hitMarkAt <= HitMarkSeconds) {
            _firedAtAimed = 0.0;  // the shots land: keep at it
            _idleAtAimed = 0.0;
        } else {
            _firedAtAimed += seconds;
            _idleAtAimed = 0.0;
            if (_firedAtAimed >= GiveUpSeconds) {
                // The shots strike its cover: try the others, and it again
                // a while later. One in the open that the shots do not hurt
                // is down (a wreck), or something unseen takes the shots: it
                // is tried again much later.
                PassOver(id, target->covered ? GiveUpPassSeconds : WreckPassSeconds);
                _aimedAt = {};
            }
        }
    }
    _lastHeat = heatNow;
    const bool hold = _trigger.Update(target != nullptr || searching, heatNow, heatShown ? heat->MaxValue() : 0.0f);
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
        // The gun turns by the drag times the frame's length: a longer frame
        // gets a shorter drag near the target, so each frame closes about the
        // same share of the distance and the aim settles at any frame rate.
        const float frame = std::max(clock.deltaTime, SteadyFrameSeconds);
        input = AimInput(target->screen, ReticlePoint(*camera), FullAimPixels * scale * frame / SteadyFrameSeconds,
                         SteadyAimPixels * scale);
    } else {
        input.x = _sweep.Update(now, _standingSide);
        if (_sweep.Legs() >= LegsBeforeRetry) {
            // Looked all round and found no one: perhaps one seen falling, or
            // given up on, still stands.
            _down.clear();
            _passed.clear();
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

void AutoPlayer::WatchKillMark(platform::Vector2 reticle, float scale) {
    const platform::GameObject* mark = _screen.killMark.get();
    const bool shown = mark != nullptr && mark->ActiveInHierarchy();
    if (shown && !_killMarkShown) {
        // The shot that killed went where the reticle is: the enemy closest
        // to it fell. With none near it, something else fell (to a rocket's
        // or a barrel's blast) and the ones in view still stand.
        const SeenTarget* closest = nullptr;
        std::size_t index = 0;
        float nearest = KillMarkPixels * scale;
        for (std::size_t i = 0; i < _targets.size(); ++i) {
            const float distance = ScreenDistance(_targets[i].screen, reticle);
            if (!IsDown(_seenEnemies[i]->Id()) && distance <= nearest) {
                closest = &_targets[i];
                nearest = distance;
                index = i;
            }
        }
        if (closest != nullptr) {
            MarkDown(_seenEnemies[index]->Id());
        }
        // A fall may bring the next group in: the ones not in the fight are looked at again.
        FightChanged();
    }
    _killMarkShown = shown;
}

bool AutoPlayer::IsDown(platform::ObjectId enemy) const {
    for (const Down& down : _down) {
        if (down.enemy == enemy) {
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

void AutoPlayer::PassOver(platform::ObjectId enemy, double seconds) {
    const double until = _world.GetClock().time + seconds;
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
        _down.push_back({enemy, _world.GetClock().time});
    }
}

}  // namespace Implementations::Autoplay
