/*
 * Registers the game's types with the platform under plain text names. RegisterGameTypes is the
 * entry point and runs the file-local helpers in turn: signals with their enums, installers, the
 * level table's types, and finally the scene components. Signals are taken from the installers'
 * own lists, whereas enums, installers and components are written out one by one and need a new
 * entry here when one is added.
 */
#include "game/GameTypes.h"

#include "game/AnalyticsManagerInstaller.h"
#include "game/AnalyticsServiceInstaller.h"
#include "game/AssetsManagerInstaller.h"
#include "game/AssetsServiceInstaller.h"
#include "game/AudioManagerInstaller.h"
#include "game/AudioManagerMonoInstaller.h"
#include "game/EconomicManagerInstaller.h"
#include "game/GameInstaller.h"
#include "game/GameManager.h"
#include "game/GameManagerInstaller.h"
#include "game/LoadingConfig.h"
#include "game/LoadingData.h"
#include "game/LoadingManagerInstaller.h"
#include "game/LoadingParameter.h"
#include "game/ProgressionManagerInstaller.h"
#include "game/SaveManager.h"
#include "game/SaveManagerInstaller.h"
#include "game/SetTargetFrameRate.h"
#include "game/SignalList.h"
#include "game/Signals.h"
#include "game/UIManagerInstaller.h"

#include "ui/FirstScreen.h"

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
    // Cuts at the last "::": in "Game::SaveParameterSignal" it stands at 4, so the text from 6 on,
    // "SaveParameterSignal", remains. A name without "::" is kept whole. Two signals that differ
    // only in their namespace would end up with the same name.
    const auto unqualified = [](std::string_view name) {
        const auto colon = name.rfind("::");
        return std::string(colon == std::string_view::npos ? name : name.substr(colon + 2));
    };
    (platform::RegisterPlainType<Signals>(unqualified(platform::TypeName<Signals>())), ...);
}

// Covers the enums nested in two of the signals and then the signals of four installers.
void RegisterSignalCatalogue() {
    using ShootResult = AimShotSignal::ShootResult;
    using Praise = PraiseIconsSignal::namePraise;
    platform::RegisterEnum<ShootResult>(
        "ShootResult", {{"None", ShootResult::None}, {"Hit", ShootResult::Hit}, {"Kill", ShootResult::Kill}});
    // The texts are separate from the enumerators, so a new praise needs its own pair here, and
    // renaming an enumerator leaves its text unchanged.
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
    // The empty list object carries no data; its type lets RegisterSignals deduce the signals. A
    // signal added to one of these installers' lists is therefore registered without a change
    // here.
    RegisterSignals(SaveManagerInstaller::DeclaredSignals{});
    RegisterSignals(GameManagerInstaller::DeclaredSignals{});
    RegisterSignals(ProgressionManagerInstaller::DeclaredSignals{});
    RegisterSignals(EconomicManagerInstaller::DeclaredSignals{});
}

// Names Installer as the base of each type, because the composition root holds installers through
// it. The texts leave out the namespaces, so installers from the UI, Audio, Assets and Analytics
// namespaces share one flat set of names. AudioManagerMonoInstaller is absent because it is a
// scene component, not an Installer.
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

// Registers the load mode ahead of LoadingParameter, whose `_loadSceneMode` field has that type.
void RegisterLevelTable() {
    platform::RegisterEnum<platform::LoadSceneMode>(
        "LoadSceneMode", {{"Single", platform::LoadSceneMode::Single}, {"Additive", platform::LoadSceneMode::Additive}});
    platform::RegisterPlainType<LoadingParameter>("LoadingParameter");
    platform::RegisterPlainType<LoadingData>("LoadingData");
    // CheckStartScreenLevelCount compares the "type" of config files with this same text, so the
    // two must change together.
    platform::RegisterPlainType<LoadingConfig>("LoadingConfig");
}

}  // namespace

void RegisterGameTypes() {
    RegisterSignalCatalogue();
    RegisterInstallers();
    RegisterLevelTable();
    platform::RegisterComponentType<GameInstaller>("GameInstaller");
    platform::RegisterComponentType<Implementations::Audio::AudioManagerMonoInstaller>("AudioManagerMonoInstaller");
    platform::RegisterComponentType<SetTargetFrameRate>("SetTargetFrameRate");
    // The start screen check also looks for this exact text in scenes and templates; if the names
    // drifted apart, it would overlook screens authored under the new one.
    platform::RegisterComponentType<Implementations::UI::FirstScreen>("FirstScreen");
}

}  // namespace Implementations::Game
