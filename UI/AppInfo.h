// The game's store identifiers and outside texts: reminder bodies, store links, the share and review texts.
#pragma once

#include <string>
#include <vector>

namespace UI {

/// Design-time texts and store ids, shared by the menu's buttons and the daily reminder.
class AppInfo {
public:
    AppInfo() = default;
    AppInfo(std::vector<std::string> descriptions, std::string storeLinkAndroid, std::string appIdAndroid,
            std::string storeLinkIos, std::string appIdIos);

    /// Texts for the daily reminder's body.
    const std::vector<std::string>& Descriptions() const { return descriptions; }
    /// Web link to the game in the Android store.
    const std::string& StoreLinkAndroid() const { return storeLinkAndroid; }
    /// The game's application id in the Android store.
    const std::string& AppIdAndroid() const { return appIdAndroid; }
    /// Web link to the game in the iOS store.
    const std::string& StoreLinkIos() const { return storeLinkIos; }
    /// The game's id in the iOS store.
    const std::string& AppIdIos() const { return appIdIos; }

    /// The boast shared with the best score `score`, followed by the two store links.
    std::string CreateShareText(const std::string& score) const;
    /// The Android store's in-app details link of the game ("market://details?id=<app id>").
    std::string CreateRewiewText() const;

private:
    std::vector<std::string> descriptions;
    std::string storeLinkAndroid;
    std::string appIdAndroid;
    std::string storeLinkIos;
    std::string appIdIos;
};

}  // namespace UI
