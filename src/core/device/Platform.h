#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/device/IPlatformImpl.h"
#include "platform/core/Task.h"

namespace Orvane {

// The static facade over the device, with one implementation fixed for the process.
class Platform {
public:
    [[nodiscard]] static std::string GetVersionName();
    [[nodiscard]] static std::string GetVersionCode();
    [[nodiscard]] static engine::Task<> RequestTrackingAuthorization();
    [[nodiscard]] static std::optional<std::string> GetAdvertisingId();
    static void Vibrate(float duration, int amplitude);

    // Opens "mailto:<recipient>?subject=<subject>&body=<body>" with every part percent-encoded
    // (so no part can add fields or headers of its own). Answers whether the link was handed on.
    static bool SendMail(std::string_view recipient, std::string_view subject, std::string_view body);
    // The mail link SendMail opens.
    [[nodiscard]] static std::string MailLink(std::string_view recipient, std::string_view subject,
                                              std::string_view body);
    // RFC 3986 escaping: every byte outside A-Z, a-z, 0-9 and "-._~" becomes %XX (upper-case hex);
    // a blank becomes %20.
    [[nodiscard]] static std::string EscapeUriPart(std::string_view text);

private:
    static IPlatformImpl& Impl();
};

}  // namespace Orvane
