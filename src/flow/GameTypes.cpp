/*
 * Tells the content loader which C++ types stand behind the names used in content.
 * RegisterGameTypes runs three helpers, for the signals with their enums, the installers and the
 * level table, then adds the components and one check on content packs. Names are written out by
 * hand, except those of the signals, which are derived from the C++ type. A new type that content
 * should name has to be added here.
 */
#include "flow/GameTypes.h"

#include "flow/AnalyticsManagerInstaller.h"
#include "flow/AnalyticsServiceInstaller.h"
#include "flow/AssetsManagerInstaller.h"
#include "flow/AssetsServiceInstaller.h"
#include "flow/AudioManagerInstaller.h"
#include "flow/AudioManagerMonoInstaller.h"
#include "flow/EconomicManagerInstaller.h"
#include "flow/GameInstaller.h"
#include "flow/LevelInstaller.h"
#include "flow/GameManager.h"
#include "flow/GameManagerInstaller.h"
#include "flow/LoadingConfig.h"
#include "flow/LoadingData.h"
#include "flow/LoadingManagerInstaller.h"
#include "flow/LoadingParameter.h"
#include "flow/ProgressionManagerInstaller.h"
#include "game/SaveManager.h"
#include "flow/SaveManagerInstaller.h"
#include "flow/SetTargetFrameRate.h"
#include "flow/StartScreenLevelCheck.h"
#include "game/SignalList.h"
#include "game/Signals.h"
#include "flow/UIManagerInstaller.h"

#include "ui/FirstScreen.h"

#include "platform/content/ContentLibrary.h"
#include "platform/content/TypeRegistration.h"
#include "platform/core/TypeName.h"
#include "platform/di/Installer.h"

#include <string>
#include <string_view>

namespace Implementations::Game {

namespace {

// A signal is registered under its own name, without namespaces, so the trace
// and content name it as the game does.
template <class... Signals>
void RegisterSignals(SignalList<Signals...>) {
    // Cuts the name after its last "::": in "Game::AimShotSignal" that is found at index 4, so the
    // text from index 6, "AimShotSignal", is kept. A name without "::" is kept whole. Two signals
    // that differ only in namespace would end up with the same name.
    const auto unqualified = [](std::string_view name) {
        const auto colon = name.rfind("::");
        return std::string(colon == std::string_view::npos ? name : name.substr(colon + 2));
    };
    (platform::RegisterPlainType<Signals>(unqualified(platform::TypeName<Signals>())), ...);
}

// The signal lists come from the installers, so a signal added to one of the four lists is
// registered without a change here, while the signals of a further installer need a line of their
// own.
void RegisterSignalCatalogue() {
    using ShootResult = AimShotSignal::ShootResult;
    using Praise = PraiseIconsSignal::namePraise;
    // Enumerators are not found by themselves: a value added to the enum also needs its pair here,
    // or it is registered without a name.
    platform::RegisterEnum<ShootResult>(
        "ShootResult", {{"None", ShootResult::None}, {"Hit", ShootResult::Hit}, {"Kill", ShootResult::Kill}});
    platform::RegisterEnum<Praise>("namePraise", {{"headShot", Praise::headShot},
                                                  {"doubleKill", Praise::doubleKill},
                                                  {"tripleKill", Praise::tripleKill},
                                                  {"rampage", Praise::rampage},
                                                  {"firstBlood", Praise::firstBlood},
                                                  {"hideoutDestroyed", Praise::hideoutDestroyed},
                                                  {"explosiveKill", Praise::explosiveKill},
                                                  {"obstructionKill", Praise::obstructionKill},
                                                  {"missileMasacre", Praise::missileMasacre},
                                                  {"tankDestroyed", Praise::tankDestroyed},
                                                  {"helicopterDestroyed", Praise::helicopterDestroyed},
                                                  {"vehicleDestroyed", Praise::vehicleDestroyed},
                                                  {"bbmDestroyed", Praise::bbmDestroyed},
                                                  {"perfectFight", Praise::perfectFight}});
    // The braces make an empty list value whose type alone matters: RegisterSignals deduces the
    // signals from it and never reads it.
    RegisterSignals(SaveManagerInstaller::DeclaredSignals{});
    RegisterSignals(GameManagerInstaller::DeclaredSignals{});
    RegisterSignals(ProgressionManagerInstaller::DeclaredSignals{});
    RegisterSignals(EconomicManagerInstaller::DeclaredSignals{});
}

// Each type is registered together with its base, Installer. The names leave out the namespace, so
// they have to differ even between installers of the UI, Audio, Assets and Analytics namespaces.
void RegisterInstallers() {
    using platform::Installer;
    using platform::RegisterPlainType;
    RegisterPlainType<SaveManagerInstaller, Installer>("SaveManagerInstaller");
    RegisterPlainType<GameManagerInstaller, Installer>("GameManagerInstaller");
    RegisterPlainType<LoadingManagerInstaller, Installer>("LoadingManagerInstaller");
    RegisterPlainType<ProgressionManagerInstaller, Installer>("ProgressionManagerInstaller");
    RegisterPlainType<EconomicManagerInstaller, Installer>("EconomicManagerInstaller");
    RegisterPlainType<AnalyticsManagerInstaller, Installer>("AnalyticsManagerInstaller");
    RegisterPlainType<Services::Analytics::AnalyticsServiceInstaller, Installer>("AnalyticsServiceInstaller");
    RegisterPlainType<Implementations::UI::UIManagerInstaller, Installer>("UIManagerInstaller");
    RegisterPlainType<Implementations::Audio::AudioManagerInstaller, Installer>("AudioManagerInstaller");
    RegisterPlainType<Implementations::Assets::AssetsManagerInstaller, Installer>("AssetsManagerInstaller");
    RegisterPlainType<Implementations::Assets::AssetsServiceInstaller, Installer>("AssetsServiceInstaller");
}

// Goes from the inside out: a LoadingConfig maps level names to LoadingData, which lists
// LoadingParameter entries, each with a LoadSceneMode.
void RegisterLevelTable() {
    platform::RegisterEnum<platform::LoadSceneMode>(
        "LoadSceneMode", {{"Single", platform::LoadSceneMode::Single}, {"Additive", platform::LoadSceneMode::Additive}});
    platform::RegisterPlainType<LoadingParameter>("LoadingParameter");
    platform::RegisterPlainType<LoadingData>("LoadingData");
    platform::RegisterPlainType<LoadingConfig>("LoadingConfig");
}

}  // namespace

void RegisterGameTypes() {
    RegisterSignalCatalogue();
    RegisterInstallers();
    RegisterLevelTable();
    // These are components that sit on game objects, so they go through another call than the
    // plain types above.
    platform::RegisterComponentType<GameInstaller>("GameInstaller");
    platform::RegisterComponentType<Implementations::Audio::AudioManagerMonoInstaller>("AudioManagerMonoInstaller");
    platform::RegisterComponentType<LevelInstaller>("LevelInstaller");
    platform::RegisterComponentType<SetTargetFrameRate>("SetTargetFrameRate");
    platform::RegisterComponentType<Implementations::UI::FirstScreen>("FirstScreen");
    // Hands over the function itself; the check is not run here.
    platform::ContentLibrary::RegisterPackCheck(&CheckStartScreenLevelCount);
}

}  // namespace Implementations::Game
