// The tutorial's announcement that it is over, heard by the game's mode chooser.
#pragma once

#include "Events/EventChannel.h"

namespace Demo {

/// Owner of `MaskPanelController`'s end-of-tutorial channel below the game flow that hears it; the
/// panel re-exports it as `MaskPanelController::DemoGameCompleted`, so hearers keep one channel.
struct MaskPanelChannels {
    /// A current group was set up after the last step: the tutorial is over.
    static inline Events::EventChannel<> DemoGameCompleted{"MaskPanelController.DemoGameCompleted"};
};

}  // namespace Demo
