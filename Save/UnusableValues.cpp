// Stored values the game cannot use, kept aside under their own keys instead of being lost.
#include "Save/UnusableValues.h"

#include <ctime>

#include "Platform/KeyValueStore.h"

namespace Save {

namespace {

std::function<long long()> clock;

}  // namespace

void UnusableValues::SetClock(std::function<long long()> newClock) { clock = std::move(newClock); }

std::string UnusableValues::KeyFor(std::string_view key, int nth) {
    std::string name = std::string(key) + ".unusable";
    if (nth > 1) name += "." + std::to_string(nth);
    return name;
}

std::string UnusableValues::DateText(long long secondsSinceEpoch) {
    const std::time_t when = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm parts{};
    if (gmtime_r(&when, &parts) == nullptr) return "unknown";
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &parts) == 0) return "unknown";
    return text;
}

bool UnusableValues::Keep(Platform::KeyValueStore& store, std::string_view key, const std::string& text) {
    bool kept = true;
    // Older ones move down a place first, so that a failed write loses at most the oldest.
    for (int nth = Kept; nth > 1; --nth) {
        const std::string newer = KeyFor(key, nth - 1);
        if (!store.has(newer)) continue;
        kept = store.setString(KeyFor(key, nth), store.getString(newer, "")) && kept;
        kept = store.setString(KeyFor(key, nth) + ".date", store.getString(newer + ".date", "unknown")) && kept;
    }
    kept = store.setString(KeyFor(key, 1), text) && kept;
    kept = store.setString(KeyFor(key, 1) + ".date", clock ? DateText(clock()) : "unknown") && kept;
    return kept;
}

}  // namespace Save
