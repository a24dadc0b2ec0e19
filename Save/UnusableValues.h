// Stored values the game cannot use, kept aside under their own keys instead of being lost.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Platform {
class KeyValueStore;
}

namespace Save {

/// A value set aside under "KEY.unusable", its date under "KEY.unusable.date"; the two before it under
/// "KEY.unusable.2" and "KEY.unusable.3" (each with its ".date"), the oldest of three dropped.
class UnusableValues {
public:
    UnusableValues() = delete;

    /// How many set-aside values of one key are kept.
    static constexpr int Kept = 3;

    /// Where the dates come from: seconds since the epoch (the frontend's wall clock); none dates
    /// them "unknown".
    static void SetClock(std::function<long long()> clock);

    /// Keeps `text`, the value that was under `key`, as the newest of the key's set-aside values in
    /// `store`; false when a write was not kept.
    static bool Keep(Platform::KeyValueStore& store, std::string_view key, const std::string& text);

    /// The key the `nth` newest set-aside value of `key` is kept under (1 is the newest).
    static std::string KeyFor(std::string_view key, int nth);

    /// The UTC date and time of `secondsSinceEpoch` as "2027-01-04 21:30 UTC".
    static std::string DateText(long long secondsSinceEpoch);
};

}  // namespace Save
