// The game-services client the game calls: sign-in, score reports to a leaderboard, the leaderboard view.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "Events/EventChannel.h"

namespace Platform {

/// Signs the player in and keeps leaderboards. All calls come from the engine's main thread; the
/// sign-in finishes later, and `UserLoginSucceeded` is raised on the main thread when it succeeds.
class GameServices {
public:
    virtual ~GameServices() = default;

    /// True once the service is initialised (the player is signed in).
    virtual bool isInitialized() const = 0;
    /// Initialises the service, which signs the player in; nothing when it is initialised already.
    virtual void initialize() = 0;
    /// Reports `score` to the leaderboard `leaderboardId`; `done` (may be empty) hears whether it was kept.
    virtual void reportScore(std::int64_t score, std::string_view leaderboardId, std::function<void(bool)> done) = 0;
    /// Shows the leaderboard interface.
    virtual void showLeaderboardUI() = 0;

    /// A user login succeeded (also one the game did not ask for).
    static inline Events::EventChannel<> UserLoginSucceeded{"GameServices.UserLoginSucceeded"};
};

}  // namespace Platform
