// The desktop's opener of links: a checked link goes to the desktop's default browser or store handler.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Platform/LinkOpener.h"

namespace Frontends::Sdl {

/// Opens safe links through SDL (which starts the desktop's handler with the link as one argument,
/// never through a shell); a store link goes to the store's web page, as a desktop has no store app. A
/// refused link, a desktop without a handler or a failed opening is logged in one line and reported as false.
class DesktopLinkOpener final : public Platform::LinkOpener {
public:
    /// Hands a link to the platform; true when it was opened, else false with a short reason in `error`.
    using OpenFunction = std::function<bool(const std::string& url, std::string& error)>;

    /// Opens links with SDL_OpenURL.
    DesktopLinkOpener();
    /// Opens links with `open` (tests give one that records instead of starting a browser).
    explicit DesktopLinkOpener(OpenFunction open) : _open(std::move(open)) {}

    bool openLink(std::string_view url) override;

private:
    OpenFunction _open;
};

}  // namespace Frontends::Sdl
