#pragma once

#include "autoplay/AutoplayDecisions.h"

#include "controls/JoystickOverride.h"

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldSystem.h"
#include "platform/math/Bounds.h"
#include "platform/math/MathTypes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace platform {
class Camera;
class EventSystem;
class World;
}  // namespace platform

namespace Implementations::Autoplay {

// A player that plays the game the way a person does, with two fingers on the
// screen and nothing else: it sends pointer events to the event system and
// reads only what the screen shows. On the upgrade screen it buys the
// cheapest upgrade its money pays for and taps start; in a level it taps the
// button a "TAP ..." hint's arrow points at, drags the aim joystick toward the
// nearest enemy in the main camera's view (objects tagged "Enemy", "EnemyCar"
// or "Helicopter" whose renderer or collider boxes pass the camera's view
// test; one in the open before one whose cover leaves only its top showing),
// holds fire until the heat bar nears its end and lets the gun cool, taps the
// rocket button when it is ready and a group is in view, and looks round
// while the route bar's mark says the fight still runs; the rocket-unlock,
// win and lose screens it taps through. Each tap waits a reaction time drawn
// from the game's random source, so a seeded run plays the same game. It adds
// itself to the world's systems and removes itself when destroyed; it must
// not outlive the event system.
class AutoPlayer final : public platform::WorldSystem {
public:
    static constexpr int AimFinger = 0;
    static constexpr int TapFinger = 1;
    // A target this far from the reticle gets the whole joystick, in pixels
    // of a picture AimPicturePixels high; a taller picture shows the same
    // angle over more pixels, so both distances grow with it and the aim
    // turns at the same rate on any screen.
    static constexpr float FullAimPixels = 220.0f;
    static constexpr float SteadyAimPixels = 6.0f;
    static constexpr float AimPicturePixels = 720.0f;
    static constexpr float MinReactionSeconds = 0.35f;
    static constexpr float MaxReactionSeconds = 0.8f;
    // Taps on one upgrade screen, so a price that never drops cannot keep it buying.
    static constexpr int MaxPurchasesPerScreen = 8;
    // Seconds of the player's own time firing on one enemy under the reticle
    // with neither a kill mark nor a hit mark, after which it is given up for
    // others: for GiveUpPassSeconds when cover hides its middle (the shots
    // strike the cover), else for WreckPassSeconds (it is a wreck; a time,
    // not the end of the fight, in case something unseen took the shots).
    // Seconds in which the gun does not fire (the heat bar does not rise) or
    // the reticle is off it do not count, and a hit mark starts the count
    // again.
    static constexpr double GiveUpSeconds = 5.0;
    static constexpr double GiveUpPassSeconds = 10.0;
    static constexpr double WreckPassSeconds = 30.0;
    // After this long of that, a ready rocket goes at it.
    static constexpr double RocketAfterSeconds = 2.5;
    // With no enemy standing in view, the aim looks around for this long after
    // the last one was seen, and for as long as a fight's running mark shows
    // once the fight camera has had this long to turn to the group; after
    // this many legs of looking round with none found, the ones seen falling
    // are tried again.
    static constexpr double SearchSeconds = 30.0;
    static constexpr double FightTurnSeconds = 3.0;
    static constexpr int LegsBeforeRetry = 4;
    // Aiming at an enemy this long with the gun holding fire (nothing in view is
    // in the fight yet), the aim looks past it until the fight changes: a route bar's
    // fight mark comes up or goes, or a kill mark shows.
    static constexpr double HoldFireSeconds = 1.0;
    static constexpr double UntilTheFightChanges = std::numeric_limits<double>::infinity();
    static constexpr double PassSeconds = 5.0;
    // The gun is silent this long after a rocket is tapped (the view is the
    // launcher's): that silence says nothing about the enemy aimed at.
    static constexpr double RocketModeSeconds = 2.5;
    // Aiming at one enemy this long without the reticle coming StuckPixels
    // (of an AimPicturePixels-high picture) nearer means the turret cannot
    // reach it: it is looked past for PassSeconds.
    static constexpr double StuckSeconds = 1.5;
    // Back on an enemy after this long without it, its counts start again.
    static constexpr double LostSightSeconds = 0.5;
    static constexpr float StuckPixels = 8.0f;
    // How far from the reticle an enemy that a kill mark shows falling may be.
    static constexpr float KillMarkPixels = 24.0f;
    // How far short of a target's centre a hit may lie and still be the target's own surface.
    static constexpr float SightSlack = 0.3f;
    static constexpr float SightRadius = 0.2f;
    // How long a look at one enemy holds: well under a player's reaction time.
    static constexpr double SightSeconds = 0.1;
    // Parts of one covered enemy looked at for a part that shows.
    static constexpr int PartsLookedAt = 4;
    // The frame time at which the aim's drag turns the gun about half way to
    // the target a frame; at longer frames the drag is shortened to match, so
    // a slow screen does not make the aim overshoot.
    static constexpr float SteadyFrameSeconds = 1.0f / 60.0f;
    // The heat bar rises with each shot; a gap this long between rises means the gun holds fire.
    static constexpr double FiringGapSeconds = 0.4;
    // A hit mark this recent means the shots land.
    static constexpr double HitMarkSeconds = 1.0;

    AutoPlayer(platform::World& world, platform::EventSystem& events);
    ~AutoPlayer() override;
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    void AfterLateUpdate() override;

    // What the last frame saw and did, for the runner's log and for tests.
    std::size_t TargetsInView() const { return _targets.size(); }
    bool Firing() const;
    int Taps() const { return _taps; }
    int Purchases() const { return _purchases; }
    int RocketsFired() const { return _rockets; }
    int PromptsFollowed() const { return _prompts; }
    // Screen reads (walks of the UI) so far: the UI is read again only when
    // what it shows changes.
    int ScreenReads() const { return _screenReads; }
    // Sight lines cast toward enemies so far.
    int SightCasts() const { return _sightCasts; }

private:
    struct Screen {
        platform::Handle<platform::Button> result;  // the win, lose or rocket-unlock screen's button
        platform::Handle<platform::Button> start;   // the upgrade screen's start button
        std::vector<platform::Handle<platform::Button>> offerButtons;
        std::vector<SeenOffer> offers;
        int money = -1;
        platform::Handle<UI::JoystickOverride> joystick;
        platform::Handle<platform::Slider> heat;
        platform::Handle<platform::Button> rocket;
        platform::Handle<platform::GameObject> rocketCooldown;
        platform::Handle<platform::GameObject> reticle;
        platform::Handle<platform::GameObject> killMark;
        // Where the reticle shows a mark for every hit on an enemy.
        platform::Handle<platform::GameObject> hitMarks;
        // The pressable buttons of a level's display, and the one a shown
        // "TAP ..." hint points at.
        std::vector<platform::Handle<platform::Button>> buttons;
        std::vector<platform::Handle<platform::GameObject>> hints;
        platform::Handle<platform::Button> prompted;
        // The route bar's marks that show while their spot's fight runs.
        std::vector<platform::Handle<platform::GameObject>> fightMarks;
    };
    // What one enemy's look showed, kept for SightSeconds.
    enum class Sight : std::uint8_t { Open, Covered, Hidden };
    struct SightMemo {
        platform::ObjectId enemy;
        double until = 0.0;
        Sight sight = Sight::Hidden;
        platform::Vector3 offset{0.0f, 0.0f, 0.0f};  // of the part seen, from the middle of the box
    };
    struct Candidate {
        platform::GameObject* enemy = nullptr;
        platform::Bounds box;  // all its parts in view
        platform::Bounds top;  // the part that reaches highest (a head over cover)
    };
    struct PartBox {
        std::size_t candidate = 0;
        platform::Bounds box;
    };

    void Scan();
    void ScanObject(platform::GameObject& object, bool shown);
    // Reads which button each shown hint's arrow points at.
    void ReadPrompt();
    // True when something the player reads has come up, gone or changed
    // since the last walk of the UI.
    bool ScreenChanged();
    bool FightRuns() const;
    // Which of the route bar's fight marks shows; -1 when none does.
    int ShownFightMark() const;
    // Enemies looked past until the fight changes are looked at again.
    void FightChanged();
    // Finds the colliders of the enemies in the level's world.
    void ScanWorld(platform::GameObject& object);
    void SeeTargets(const platform::Camera& camera);
    // A tap waits for its reaction time; true when it is due now.
    bool ReadyToTap(const platform::Button& button);
    void Tap(platform::Button& button);
    void Aim(UI::JoystickOverride& joystick, const platform::Camera* camera);
    void LiftAim();
    bool RocketReady() const;
    // A kill mark that has just shown on the reticle marks the enemy under it
    // as down: the one nearest the reticle, within KillMarkPixels (of an
    // AimPicturePixels-high picture, `scale` times taller here).
    void WatchKillMark(platform::Vector2 reticle, float scale);
    bool IsDown(platform::ObjectId enemy) const;
    void MarkDown(platform::ObjectId enemy);
    void PassOver(platform::ObjectId enemy, double seconds);
    platform::Vector2 ReticlePoint(const platform::Camera& camera) const;
    // True when something solid that is not part of `enemy` stands between
    // the eye and `point`: the player sees the cover, not the enemy behind it.
    bool Hidden(const platform::Vector3& eye, const platform::Vector3& point, const platform::GameObject& enemy);
    // How an enemy shows: the middle of its box in the open, only its top
    // part over cover, or not at all; a look holds for SightSeconds.
    // `aimAt` is where on it the eye sees it.
    Sight Look(const platform::Camera& camera, std::size_t index, platform::Vector3& aimAt);
    // How many times taller than AimPicturePixels the camera's picture is.
    static float PictureScale(const platform::Camera& camera);

    platform::World& _world;
    platform::EventSystem& _events;
    Screen _screen;
    std::vector<SeenTarget> _targets;
    std::vector<platform::GameObject*> _seenEnemies;
    struct EnemyPart {
        platform::Handle<platform::Collider> collider;
        platform::Handle<platform::GameObject> enemy;
    };
    std::vector<EnemyPart> _parts;
    std::vector<Candidate> _candidates;
    std::vector<PartBox> _partBoxes;
    std::vector<ArrowPiece> _arrowPieces;       // reused by ReadPrompt
    std::vector<platform::Vector2> _buttonCentres;
    std::vector<SightMemo> _sights;
    // The UI objects whose showing matters, and whether each showed at the last read.
    std::vector<platform::Handle<platform::GameObject>> _watched;
    std::vector<bool> _watchedShown;
    std::size_t _rootsSeen = 0;
    double _fightShownAt = -1.0;
    int _fightMarkSeen = -1;
    double _nextWorldScan = 0.0;
    // Enemies seen falling: passed over while any other is in view.
    struct Down {
        platform::ObjectId enemy;
        double at = 0.0;  // when the kill mark showed
    };
    std::vector<Down> _down;
    std::vector<SeenTarget> _standing;
    std::vector<platform::ObjectId> _standingIds;
    platform::ObjectId _aimedAt{};
    double _firedAtAimed = 0.0;  // game seconds the gun was seen firing at the enemy aimed at
    double _idleAtAimed = 0.0;   // game seconds on it with the gun holding fire
    float _closestToAimed = 1.0e9f;  // the reticle's nearest approach to it, in pixels
    double _closingSince = 0.0;      // when the reticle last came nearer to it
    double _aimedLastAt = -1.0;      // when it was last the target
    struct Passed {
        platform::ObjectId enemy;
        double until = 0.0;
    };
    std::vector<Passed> _passed;  // enemies the gun would not fire at, looked past until a time
    float _lastHeat = 0.0f;
    double _rocketAt = -1.0e9;  // when a rocket was last tapped
    double _heatRoseAt = -1.0;
    double _hitMarkAt = -1.0;
    bool _killMarkShown = false;
    platform::ObjectId _level{};
    Trigger _trigger;
    Sweep _sweep;
    double _standingSeenAt = -1.0;
    float _standingSide = 1.0f;  // where on the screen the last one stood: +1 right of the reticle
    double _nextScan = 0.0;
    platform::ObjectId _waitingFor{};
    double _tapAt = 0.0;
    platform::ObjectId _upgradeScreenSeen{};
    int _purchasesHere = 0;
    int _taps = 0;
    int _purchases = 0;
    int _rockets = 0;
    int _prompts = 0;
    int _screenReads = 0;
    int _sightCasts = 0;
};

}  // namespace Implementations::Autoplay
