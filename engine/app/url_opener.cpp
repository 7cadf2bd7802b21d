/*
 * Decides which addresses may be opened, and provides an opener that only records and logs them,
 * reporting success each time.
 */
#include "engine/app/url_opener.h"

#include "engine/core/log.h"

namespace engine {

namespace {
// Only the text is lowered, so the prefix has to be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}
} // namespace

bool isOpenableUrl(std::string_view url) {
    size_t rest;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // Checks the whole address; the unsigned cast keeps bytes above 0x7f from comparing as
    // negative and being refused as control characters.
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    // A host must follow the scheme.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

bool RecordingUrlOpener::open(const std::string& url) {
    opened_.push_back(url);
    log::info("open url: " + url);
    return true;
}

} // namespace engine
