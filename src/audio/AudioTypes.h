#pragma once

namespace Implementations::Audio {

// Registers every content type of the sound area: the sound table and its
// records, the sound-source and trigger components, the ambience switch, the
// engine's AudioSource and AudioListener, and the contracts of the
// sound-source template and of sound clips. The app calls it once at
// start-up, before any content loads; calling it again changes nothing.
void RegisterAudioTypes();

}  // namespace Implementations::Audio
