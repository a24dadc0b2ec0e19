// The game's store identifiers and outside texts: reminder bodies, store links, the share and review texts.
#include "UI/AppInfo.h"

#include <utility>

namespace UI {

AppInfo::AppInfo(std::vector<std::string> descriptions, std::string storeLinkAndroid, std::string appIdAndroid,
                 std::string storeLinkIos, std::string appIdIos)
    : descriptions(std::move(descriptions)), storeLinkAndroid(std::move(storeLinkAndroid)),
      appIdAndroid(std::move(appIdAndroid)), storeLinkIos(std::move(storeLinkIos)), appIdIos(std::move(appIdIos)) {}

std::string AppInfo::CreateShareText(const std::string& score) const {
    return "I reached " + score + " points in Pipfold.Are you ready to challenge with me?\n" + storeLinkIos + "\n" +
           storeLinkAndroid;
}

std::string AppInfo::CreateRewiewText() const { return "market://details?id=" + appIdAndroid; }

}  // namespace UI
