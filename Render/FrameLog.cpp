// The frame-time log's line.
#include "Render/FrameLog.h"

#include <cstdio>

namespace Render {

// Formats one frame's timings into a fixed 256-byte buffer; snprintf cuts a longer line short but
// still ends it with a null.
std::string frameLogLine(const FrameTiming& t) {
    char line[256];
    std::snprintf(
        line, sizeof line,
        "frame=%lld t=%.3f update_ms=%.3f audio_ms=%.3f draw_ms=%.3f swap_ms=%.3f damaged_px=%lld frame_px=%lld",
        t.frame, t.seconds, t.updateMs, t.audioMs, t.drawMs, t.swapMs, t.damagedPixels, t.framePixels);
    return line;
}

}  // namespace Render
