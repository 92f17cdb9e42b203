#pragma once

// What the command line asks of the debug tools; the app binds one instance.
struct DebugOptions {
    // --fps: the frame-rate overlay shows from the start.
    bool showFps = false;
};
