// Game services on this device: the leaderboard kept in the save store, a sign-in that succeeds a frame later.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/GameServices.h"

namespace Platform {

class KeyValueStore;

/// One leaderboard row as the overlay shows it.
struct LeaderboardView {
    std::string leaderboardId;
    std::int64_t bestScore = 0;  ///< the best score reported to it so far (0: none)
};

/// Keeps, per leaderboard, the best score ever reported, under "Leaderboard.<id>" in the store.
///
/// `initialize` signs in on the next frame of the engine's current application (the sign-in is a
/// delayed call of that application; only without any application does it complete at once). Showing the
/// leaderboard raises `LeaderboardShown` and hands the view to the sink the frontend set, if any.
class LocalGameServices : public GameServices {
public:
    /// Services keeping their leaderboards in `store` (which outlives them).
    explicit LocalGameServices(KeyValueStore& store);
    ~LocalGameServices() override;

    bool isInitialized() const override { return _signedIn; }
    void initialize() override;
    void reportScore(std::int64_t score, std::string_view leaderboardId, std::function<void(bool)> done) override;
    void showLeaderboardUI() override;

    /// Sets where the leaderboard view goes when it is shown (empty: nowhere).
    void setOverlaySink(std::function<void(const LeaderboardView&)> sink) { _overlaySink = std::move(sink); }
    /// The best score kept for `leaderboardId` (0: none reported).
    std::int64_t bestScore(std::string_view leaderboardId) const;
    /// How many times the leaderboard was shown.
    int shownCount() const { return _shownCount; }
    /// The leaderboard the last report went to (the one the view shows).
    const std::string& lastLeaderboardId() const { return _lastLeaderboardId; }

    /// The leaderboard was shown: the game's overlay draws this view.
    static inline Events::EventChannel<const LeaderboardView&> LeaderboardShown{"LocalGameServices.LeaderboardShown"};

private:
    KeyValueStore& _store;
    bool _signedIn = false;
    bool _signingIn = false;
    int _shownCount = 0;
    std::string _lastLeaderboardId;
    std::function<void(const LeaderboardView&)> _overlaySink;
    // Lets a pending sign-in tell whether these services still exist when it completes.
    std::shared_ptr<bool> _alive;
};

}  // namespace Platform
