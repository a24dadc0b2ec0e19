// Easing curves by their standard names, as pure functions of t in [0, 1], and the program's one default ease.
#pragma once

#include <optional>
#include <string_view>

namespace Engine {

/// The standard easing curves. Every curve maps 0 to 0 and 1 to 1.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased value of t (t is clamped to [0, 1] first).
float evaluateEase(Ease ease, float t);

/// The curve's name as written in the enum ("OutBounce").
std::string_view easeName(Ease ease);

/// The curve named `name`; accepts "OutBounce", "outBounce", "out-bounce" or "out_bounce" (any case).
std::optional<Ease> easeFromName(std::string_view name);

/// The ease of every tween for which none is named: OutQuad unless changed.
Ease defaultEase();

/// Changes the program's default ease (for tweens created from now on).
void setDefaultEase(Ease ease);

}  // namespace Engine
