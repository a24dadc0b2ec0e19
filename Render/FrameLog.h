// One line per drawn frame for the frame-time log, the same in every frontend (a file on the desktop,
// the console in the browser), so one script reads them all.
#pragma once

#include <string>

namespace Render {

/// What one drawn frame cost on the main thread, and how much of it was drawn again.
struct FrameTiming {
    long long frame = 0;          ///< the frame's number since the start (frames not drawn count too)
    double seconds = 0.0;         ///< when it began, seconds since the start
    double updateMs = 0.0;        ///< the game's step and everything else before drawing (adverts, reminders)
    double audioMs = 0.0;         ///< the audio's share of the frame (sound making, the device's step)
    double drawMs = 0.0;          ///< listing the scene and drawing it
    double swapMs = 0.0;          ///< presenting the picture
    long long damagedPixels = 0;  ///< pixels drawn again
    long long framePixels = 0;    ///< pixels of the whole frame
};

/// The frame as one line of `key=value` fields (no line break), for example
/// "frame=812 t=13.502 update_ms=0.412 audio_ms=0.031 draw_ms=1.250 swap_ms=0.380 damaged_px=10240 frame_px=518400".
std::string frameLogLine(const FrameTiming& timing);

}  // namespace Render
