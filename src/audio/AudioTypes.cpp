/*
 * Makes the audio classes known to the platform's content system under fixed string names, in one
 * function that keeps no state of its own. The names are literals, not derived from the classes,
 * so renaming a class does not change them.
 */
#include "audio/AudioTypes.h"

#include "audio/AmbienceController.h"
#include "audio/AudioConfig.h"
#include "audio/AudioData.h"
#include "audio/AudioManager.h"
#include "audio/AudioPlayer.h"
#include "audio/AudioProvider.h"

#include "assets/ContractRegistration.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/TypeRegistration.h"
#include "platform/signals/SignalBus.h"

namespace Implementations::Audio {

void RegisterAudioTypes() {
    platform::RegisterComponentType<platform::AudioSource>("AudioSource");
    platform::RegisterComponentType<platform::AudioListener>("AudioListener");
    platform::RegisterComponentType<AudioProvider>("AudioProvider");
    platform::RegisterComponentType<AudioPlayer>("AudioPlayer");
    platform::RegisterComponentType<AmbienceController>("AmbienceController");
    // Sources are instantiated because each holds the state of its own play; clips are only
    // loaded, since several sources can share one unchanging clip.
    Implementations::Assets::RegisterInstantiateContracts<AudioProvider>("AudioProvider");
    Implementations::Assets::RegisterLoadContract<platform::AudioClip>("AudioClip");
    platform::RegisterPlainType<AudioData>("AudioData");
    platform::RegisterPlainType<AudioConfig>("AudioConfig");
}

}  // namespace Implementations::Audio
