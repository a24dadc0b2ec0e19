// The share service the game calls: hands a plain text with a subject to the platform's share sheet.
#pragma once

#include <string_view>

namespace Platform {

/// Shares plain text. The text is data only: no implementation may hand it to a shell or interpret it.
class ShareService {
public:
    virtual ~ShareService() = default;

    /// Shares `text` under `subject` (may be empty).
    virtual void shareText(std::string_view text, std::string_view subject) = 0;
};

}  // namespace Platform
