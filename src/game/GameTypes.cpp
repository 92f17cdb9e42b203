#include "game/GameTypes.h"

#include "game/AnalyticsManagerInstaller.h"
#include "game/AnalyticsServiceInstaller.h"
#include "game/AssetsManagerInstaller.h"
#include "game/AssetsServiceInstaller.h"
#include "game/AudioManagerInstaller.h"
#include "game/AudioManagerMonoInstaller.h"
#include "game/EconomicManagerInstaller.h"
#include "game/GameInstaller.h"
#include "game/GameManagerInstaller.h"
#include "game/LoadingManagerInstaller.h"
#include "game/ProgressionManagerInstaller.h"
#include "game/SaveManagerInstaller.h"
#include "game/UIManagerInstaller.h"

#include "platform/content/TypeRegistration.h"
#include "platform/di/Installer.h"

namespace Implementations::Game {

namespace {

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

}  // namespace

void RegisterGameTypes() {
    RegisterInstallers();
    platform::RegisterComponentType<GameInstaller>("GameInstaller");
    platform::RegisterComponentType<Implementations::Audio::AudioManagerMonoInstaller>("AudioManagerMonoInstaller");
}

}  // namespace Implementations::Game
