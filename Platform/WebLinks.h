// Which web page a link opens in a browser, where there is no store app to hand a store link to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

/// The https page for `url` in a browser: an https link as it stands; an Android store link
/// (`market://details?id=…`) as the store's web page of that app; an iOS store link (`itms-apps://…`)
/// as the same address over https. None for anything else (plain http, other schemes, and every link
/// that fails `isSafeLink`).
std::optional<std::string> webPageOfLink(std::string_view url);

}  // namespace Platform
