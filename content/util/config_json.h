// Reading configuration JSON with messages that name the file, the field's path and the
// reason in one line (ConfigError). Include only in files that parse configuration: the JSON
// header is slow to compile.
#pragma once

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/slot/slot_config.h"
#include "engine/core/printable.h"

namespace content::config {

using nlohmann::json;
// "text"s + printable(...): a literal before a temporary string trips a false -Wrestrict in g++ 12.
using namespace std::string_literals;

// The limits of the designers' values. A slot's amount is how many casts one stop makes, 0.2 s
// apart: 100 is twenty seconds of casting. Prices and damages stay far below where the sums
// the game makes of them (money, damage per level times level) lose their precision.
inline constexpr int kMaxAmount = 100;
inline constexpr int kMaxPrice = 1'000'000'000;
inline constexpr int kMaxDamagePerLevel = 1'000'000;
inline constexpr float kMaxStartDamage = 1e6f;
inline constexpr int kMaxCooldown = 600;       // seconds
inline constexpr float kMaxTimeForStop = 60.f; // seconds
inline constexpr float kMaxScale = 5.f;

inline constexpr GameAssets::Scripts::MagicClass kElements[] = {
    GameAssets::Scripts::MagicClass::Air, GameAssets::Scripts::MagicClass::Fire,
    GameAssets::Scripts::MagicClass::Lightning, GameAssets::Scripts::MagicClass::Water};
inline constexpr GameAssets::Scripts::ItemGrade kGrades[] = {GameAssets::Scripts::ItemGrade::Common,
                                                             GameAssets::Scripts::ItemGrade::Rare,
                                                             GameAssets::Scripts::ItemGrade::Legendary};

// A JSON value with the path that led to it, for messages.
class Field {
public:
    Field(const std::string& source, const json& value, std::string path)
        : source_(source), value_(value), path_(std::move(path)) {}

    [[noreturn]] void fail(const std::string& reason) const {
        throw ConfigError(source_ + ": " + (path_.empty() ? std::string("(top level)") : path_) + ": " +
                          reason);
    }

    Field at(const std::string& key) const {
        if (!value_.is_object()) fail("must be an object");
        auto it = value_.find(key);
        const std::string p = path_.empty() ? key : path_ + "." + key;
        if (it == value_.end()) Field(source_, value_, p).fail("missing");
        return Field(source_, *it, p);
    }
    bool has(const std::string& key) const { return value_.is_object() && value_.contains(key); }
    std::vector<std::string> keys() const {
        if (!value_.is_object()) fail("must be an object");
        std::vector<std::string> out;
        for (auto it = value_.begin(); it != value_.end(); ++it)
            out.push_back(it.key());
        return out;
    }
    Field operator[](size_t i) const {
        return Field(source_, value_[i], path_ + "[" + std::to_string(i) + "]");
    }

    size_t arraySize(size_t minimum) const {
        if (!value_.is_array()) fail("must be a list");
        if (value_.size() < minimum)
            fail("needs at least " + std::to_string(minimum) + " entries (has " +
                 std::to_string(value_.size()) + ")");
        return value_.size();
    }
    // Bounds keep the game playable: an amount or a time out of them would stall the battle.
    int integer(int minimum, int maximum = 1'000'000'000) const {
        if (!value_.is_number_integer()) fail("must be a whole number");
        // Past 2^63 the value only fits unsigned; read as signed it would wrap negative.
        if (value_.is_number_unsigned() && value_.get<unsigned long long>() > (unsigned long long)(maximum))
            fail("must be at most " + std::to_string(maximum) + " (is " +
                 std::to_string(value_.get<unsigned long long>()) + ")");
        const auto v = value_.get<long long>();
        if (v < minimum)
            fail("must be at least " + std::to_string(minimum) + " (is " + std::to_string(v) + ")");
        if (v > maximum)
            fail("must be at most " + std::to_string(maximum) + " (is " + std::to_string(v) + ")");
        return int(v);
    }
    float number(float minimum, float maximum = 1e9f) const {
        if (!value_.is_number()) fail("must be a number");
        const double v = value_.get<double>();
        if (!(v >= double(minimum)))
            fail("must be at least " + formatNumber(minimum) + " (is " + formatNumber(v) + ")");
        if (!(v <= double(maximum)))
            fail("must be at most " + formatNumber(maximum) + " (is " + formatNumber(v) + ")");
        return float(v);
    }
    std::string text() const {
        if (!value_.is_string()) fail("must be a text");
        auto s = value_.get<std::string>();
        if (s.empty()) fail("must not be empty");
        return s;
    }
    GameAssets::Scripts::MagicClass element() const {
        const std::string s = text();
        for (GameAssets::Scripts::MagicClass c : kElements)
            if (s == ToString(c)) return c;
        fail("unknown element '"s + engine::printable(s) + "' (Air, Fire, Lightning or Water)");
    }
    GameAssets::Scripts::ItemGrade grade() const {
        const std::string s = text();
        for (GameAssets::Scripts::ItemGrade g : kGrades)
            if (s == ToString(g)) return g;
        fail("unknown grade '"s + engine::printable(s) + "' (Common, Rare or Legendary)");
    }
    std::vector<int> prices(size_t minimum) const {
        std::vector<int> out(arraySize(minimum));
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = (*this)[i].integer(1, kMaxPrice);
        return out;
    }

private:
    static std::string formatNumber(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    const std::string& source_;
    const json& value_;
    std::string path_;
};

inline json parse(const std::string& text, const std::string& source) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        // Not only parse_error: a number past the double range is out_of_range.
        // nlohmann's text starts with its own "[json.exception.parse_error.101] " tag.
        std::string what = e.what();
        if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        throw ConfigError(source + ": (top level): not valid JSON: "s + engine::printable(what, 200));
    }
}

inline std::string fileName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace content::config
