// The ten best games, finished or left for a new one, each with its date and highest die, kept in the store.
#include "Save/BestGames.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>

#include <nlohmann/json.hpp>

#include "Platform/KeyValueStore.h"
#include "Save/SaveSystem.h"

namespace Save {

namespace {

using Json = nlohmann::json;

Json ToJson(const FinishedGame& g) {
    Json entry{{"score", g.score}, {"date", g.date}, {"highestDie", g.highestDie}};
    // Only a left game says so: the entries of finished games read as they always have.
    if (g.left) entry["left"] = true;
    return entry;
}

bool Save(const std::vector<FinishedGame>& games) {
    Platform::KeyValueStore* store = SaveSystem::Store();
    if (store == nullptr) return false;
    Json list = Json::array();
    for (const FinishedGame& g : games) list.push_back(ToJson(g));
    return store->setString(BestGames::Key, list.dump());
}

}  // namespace

std::vector<FinishedGame> BestGames::Load() {
    std::vector<FinishedGame> games;
    const Platform::KeyValueStore* store = SaveSystem::Store();
    if (store == nullptr) return games;
    const Json list = Json::parse(store->getString(Key, "[]"), nullptr, false);
    if (!list.is_array()) return games;
    // A damaged entry is left out rather than spoiling the rest of the list.
    for (const Json& entry : list) {
        if (!entry.is_object()) continue;
        const auto score = entry.find("score"), date = entry.find("date"), die = entry.find("highestDie");
        if (score == entry.end() || !score->is_number_integer() || date == entry.end() || !date->is_string() ||
            die == entry.end() || !die->is_number_integer())
            continue;
        const auto left = entry.find("left");
        games.push_back({score->get<int>(), date->get<std::string>(), die->get<int>(),
                         left != entry.end() && left->is_boolean() && left->get<bool>()});
    }
    std::stable_sort(games.begin(), games.end(),
                     [](const FinishedGame& a, const FinishedGame& b) { return a.score > b.score; });
    if (games.size() > static_cast<size_t>(Kept)) games.resize(static_cast<size_t>(Kept));
    return games;
}

bool BestGames::Record(const FinishedGame& game) {
    std::vector<FinishedGame> games = Load();
    // Finds the first strictly lower score: in 50, 40, 40, 30 a new 40 goes in just before the 30.
    const auto at =
        std::find_if(games.begin(), games.end(), [&](const FinishedGame& g) { return g.score < game.score; });
    games.insert(at, game);
    // A game too low for a full list goes in last and is cut again here; the result still reports
    // only whether the store took the list.
    if (games.size() > static_cast<size_t>(Kept)) games.resize(static_cast<size_t>(Kept));
    return Save(games);
}

bool BestGames::Withdraw(const FinishedGame& game) {
    std::vector<FinishedGame> games = Load();
    // Among equal games the latest stands last.
    const auto at = std::find(games.rbegin(), games.rend(), game);
    if (at == games.rend()) return false;
    games.erase(std::next(at).base());
    return Save(games);
}

int BestGames::PlaceOf(int score) {
    const std::vector<FinishedGame> games = Load();
    // Ties count as ahead, as in Record: 40 against 50, 40, 40, 30 gives place 4. A recorded game
    // counts itself, so ask before recording it. The place can be Kept + 1.
    return 1 + static_cast<int>(
                   std::count_if(games.begin(), games.end(), [&](const FinishedGame& g) { return g.score >= score; }));
}

std::string BestGames::DateOf(long long secondsSinceEpoch) {
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm day{};
#if defined(_WIN32)
    gmtime_s(&day, &t);
#else
    gmtime_r(&t, &day);
#endif
    char text[40];  // room for three whole ints, so that no field can be cut
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
    return text;
}

}  // namespace Save
