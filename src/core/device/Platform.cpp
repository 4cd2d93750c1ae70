/*
 * Passes most platform calls to one shared PlatformAndroid, takes the version name and link
 * opening straight from the device layer, and builds percent-encoded mail links.
 */
#include "core/device/Platform.h"

#include "platform/device/Device.h"

namespace Orvane {

// Created on the first call, so it does not depend on the initialization order of other statics.
IPlatformImpl& Platform::Impl() {
    static PlatformAndroid impl;
    return impl;
}

std::string Platform::GetVersionName() { return engine::Device::VersionName(); }

std::string Platform::GetVersionCode() { return Impl().GetVersionCode(); }

engine::Task<> Platform::RequestTrackingAuthorization() { return Impl().RequestTrackingAuthorization(); }

std::optional<std::string> Platform::GetAdvertisingId() { return Impl().GetAdvertisingId(); }

void Platform::Vibrate(float duration, int amplitude) { Impl().Vibrate(duration, amplitude); }

std::string Platform::EscapeUriPart(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could give a negative
        // index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            escaped += c;
        } else {
            escaped += '%';
            // High half first: a space, 0x20, becomes "%20", and a two-byte UTF-8 character
            // becomes two such groups.
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        }
    }
    return escaped;
}

std::string Platform::MailLink(std::string_view recipient, std::string_view subject, std::string_view body) {
    // Each part is escaped on its own, so an "&" in the subject arrives as "%26" and cannot start
    // a new field.
    return "mailto:" + EscapeUriPart(recipient) + "?subject=" + EscapeUriPart(subject) + "&body=" + EscapeUriPart(body);
}

bool Platform::SendMail(std::string_view recipient, std::string_view subject, std::string_view body) {
    return engine::Device::OpenUrl(MailLink(recipient, subject, body));
}

}  // namespace Orvane
