// The platform's opener of links (a store page, a web page), with the check every link passes first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// Whether `url` may be handed to the platform: a scheme of "https", "http", "market" or "itms-apps"
/// followed by "://", and nothing but printable ASCII without spaces, quotes, backslashes or angle
/// brackets after it. Anything else (a file path, a script, a command) is refused.
bool isSafeLink(std::string_view url);

/// Opens links. Implementations hand the link to the platform as one argument, never through a shell.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    /// Opens `url` when `isSafeLink(url)`; false (and nothing opened) otherwise or when the platform refused.
    virtual bool openLink(std::string_view url) = 0;
};

/// Keeps the links it is asked to open (headless runs and tests; the desktop opener is the frontend's).
class RecordingLinkOpener : public LinkOpener {
public:
    bool openLink(std::string_view url) override;

    /// The links opened, oldest first (refused ones are not listed).
    const std::vector<std::string>& opened() const { return _opened; }
    /// How many links were refused as unsafe.
    int refusedCount() const { return _refused; }

private:
    std::vector<std::string> _opened;
    int _refused = 0;
};

}  // namespace Platform
