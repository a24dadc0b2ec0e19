// Reads the lightning lines, the menu and the outward services as JSON for scenarios.
#pragma once

#include <nlohmann/json.hpp>

namespace Engine {
class Application;
}

namespace Frontends::Headless {
class HeadlessFrontend;
}

namespace Sim {

using Frontends::Headless::HeadlessFrontend;

/// {"shared": last share text or null, "sharedCount", "links": [opened], "leaderboard": {"signedIn",
/// "shown", "best"}, "reminder": null or {"dueIn" seconds, "repeat", "title", "body", "category",
/// "smallIcon", "largeIcon"}}.
nlohmann::json ServicesState(HeadlessFrontend& frontend);

/// The menu as shown: {"bestScoreText", "toast" (text or null when hidden), "leaderboard" (the
/// overlay's best score, null when hidden), "switches": {"music",
/// "sound", "notify"} each {"isOn", "switching", "x" (handle), "onAlpha", "offAlpha"}}; null outside the menu.
nlohmann::json MenuState(Engine::Application& app);

/// The spawned lightning lines, oldest first: [[start x, y, z], [end x, y, z]] each.
nlohmann::json LightningState(Engine::Application& app);

}  // namespace Sim
