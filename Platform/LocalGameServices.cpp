// Game services on this device: the leaderboard kept in the save store, a sign-in that succeeds a frame later.
#include "Platform/LocalGameServices.h"

#include <limits>

#include "Engine/Tween.h"
#include "Platform/KeyValueStore.h"

namespace Platform {

namespace {

std::string LeaderboardKey(std::string_view leaderboardId) { return "Leaderboard." + std::string(leaderboardId); }

}  // namespace

LocalGameServices::LocalGameServices(KeyValueStore& store) : _store(store), _alive(std::make_shared<bool>(true)) {}

LocalGameServices::~LocalGameServices() { *_alive = false; }

void LocalGameServices::initialize() {
    if (_signedIn || _signingIn) return;
    _signingIn = true;
    std::weak_ptr<bool> alive = _alive;
    Engine::Tween sign = Engine::Tween::delayedCall(0.0f, [this, alive] {
        auto still = alive.lock();
        if (!still || !*still) return;
        _signingIn = false;
        _signedIn = true;
        UserLoginSucceeded.raise();
    });
    // Without a running application there is no next frame to wait for; the sign-in is left pending
    // no longer than the call.
    if (!sign.isActive()) {
        _signingIn = false;
        _signedIn = true;
        UserLoginSucceeded.raise();
    }
}

void LocalGameServices::reportScore(std::int64_t score, std::string_view leaderboardId,
                                    std::function<void(bool)> done) {
    _lastLeaderboardId = std::string(leaderboardId);
    bool kept = false;
    if (_signedIn && !leaderboardId.empty()) {
        // The store keeps 32-bit ints; a score beyond that range is kept as the largest it can hold.
        const std::int64_t clamped =
            score < 0 ? 0 : (score > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : score);
        const std::string key = LeaderboardKey(leaderboardId);
        if (clamped > _store.getInt(key, 0)) {
            kept = _store.setInt(key, static_cast<int>(clamped));
        } else {
            kept = true;
        }
    }
    if (done) done(kept);
}

void LocalGameServices::showLeaderboardUI() {
    ++_shownCount;
    const LeaderboardView view{_lastLeaderboardId, bestScore(_lastLeaderboardId)};
    if (_overlaySink) _overlaySink(view);
    LeaderboardShown.raise(view);
}

std::int64_t LocalGameServices::bestScore(std::string_view leaderboardId) const {
    if (leaderboardId.empty()) return 0;
    return _store.getInt(LeaderboardKey(leaderboardId), 0);
}

}  // namespace Platform
