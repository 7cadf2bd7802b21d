/*
 * Writes an event's parameters as JSON text and sends it through the bridge with the counter's
 * number. EventData takes each value as text, and appendJsonValue tries that text as a whole
 * number, a decimal and a boolean before quoting it. The first reading that fits decides the JSON
 * type, so a string value that looks like a number is sent as a number.
 */
#include "framework/yandex_games/yandex_metrica_analytics_service.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "framework/environment.h"
#include "framework/yandex_games/bridge.h"

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // A non-blank is known to exist, so the second search cannot fail. For " 12 " first is 1 and
    // the last is 2, giving length 2.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Blanks around and one sign in front, as number texts are read; from_chars takes only "-".
std::string_view numberText(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Otherwise "+-5" would lose its plus and read as -5. The empty result makes both number
        // readers refuse it.
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return {};
    }
    return text;
}

bool readsWhole(std::string_view text, std::int32_t& out) {
    text = numberText(text);
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it cannot use, so the end is checked too: "12px"
    // would otherwise read as 12. A number beyond 32 bits, such as "3000000000", fails here and is
    // then tried as a decimal.
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Finite only: an infinity or NaN has no JSON form.
bool readsDecimal(std::string_view text, double& out) {
    text = numberText(text);
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out);
}

bool readsYesNo(std::string_view text, bool& out) {
    text = trimmed(text);
    auto is = [text](std::string_view word) {
        if (text.size() != word.size()) return false;
        // Setting bit 0x20 turns a capital into its small letter, 'T' (0x54) into 't' (0x74). The
        // words compared with must therefore be in small letters.
        for (size_t i = 0; i < word.size(); ++i)
            if ((text[i] | 0x20) != word[i]) return false;
        return true;
    };
    if (is("true"))
        out = true;
    else if (is("false"))
        out = false;
    else
        return false;
    return true;
}

void appendJsonString(std::string& json, std::string_view text) {
    json += '"';
    for (char c : text) {
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\b':
            json += "\\b";
            break;
        case '\f':
            json += "\\f";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                constexpr char hex[] = "0123456789abcdef";
                json += "\\u00";
                json += hex[(c >> 4) & 0xf];
                json += hex[c & 0xf];
            } else {
                json += c;
            }
        }
    }
    json += '"';
}

void appendJsonValue(std::string& json, const std::string& text) {
    std::int32_t whole = 0;
    double decimal = 0;
    bool yesNo = false;
    // Tried before the decimal reading, so every 32-bit whole number is written in plain digits.
    // Writing the parsed value instead of the text also drops what JSON forbids: "007" becomes 7
    // and "+5" becomes 5.
    if (readsWhole(text, whole)) {
        json += std::to_string(whole);
    } else if (readsDecimal(text, decimal)) {
        char buf[64];
        // Gives the shortest text that reads back as the same double: "0.50" becomes 0.5 and
        // "3000000000" becomes 3e+09. That fits well within 64 bytes, and as no terminator is
        // written, r.ptr marks the end.
        auto r = std::to_chars(buf, buf + sizeof buf, decimal);
        json.append(buf, r.ptr);
    } else if (readsYesNo(text, yesNo)) {
        json += yesNo ? "true" : "false";
    } else {
        appendJsonString(json, text);
    }
}

} // namespace

std::string
YandexMetrica_AnalyticsService::EventData(const std::optional<Tesk::AnalyticsParameters>& parameters) {
    if (!parameters) return {};
    std::string json = "{";
    for (const auto& [key, value] : *parameters) {
        const std::string text = Tesk::AnalyticsValueText(value);
        if (key.empty() || text.empty()) continue;
        appendJsonString(json, key);
        json += ':';
        appendJsonValue(json, text);
        json += ',';
    }
    // Only the opening brace is there when every parameter was skipped.
    if (json.size() == 1) return {};
    // Each pair leaves a comma behind it, and the last one is overwritten: {"a":1, becomes
    // {"a":1}.
    json.back() = '}';
    return json;
}

bool YandexMetrica_AnalyticsService::supported() const {
    return Tesk::Environment::platform() == Tesk::Environment::Platform::WebGL &&
           !Tesk::Environment::editor();
}

void YandexMetrica_AnalyticsService::SendEvent(const std::string& eventName,
                                               const std::optional<Tesk::AnalyticsParameters>& parameters) {
    Tesk::YandexGames::YG_Analytics::SendEvent(_counterId, eventName, EventData(parameters));
}
