#pragma once

namespace platform {
class AssetDelivery;
}  // namespace platform

namespace Implementations::Audio {

// Teaches `delivery` to load catalogued sounds as platform::AudioClip: the
// catalogue's file is a sound recipe (content/sounds/*.json), synthesised in
// memory when it is loaded, so a clip needs no build step and always matches
// its recipe. Every catalogued sound is synthesised when the loader is
// registered and kept for the run. A recipe that does not parse fails the
// load with the synthesiser's message (file and JSON path).
void RegisterSoundClipLoader(platform::AssetDelivery& delivery);

}  // namespace Implementations::Audio
