#include "framework/saves/saves.h"

#include <cctype>
#include <charconv>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "framework/internal/core.h"
#include "framework/saves/save_creator.h"

namespace Tesk {

namespace {

using Internal::Core;

constexpr const char* kManagerName = "Tesk Saves";

std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> out;
    size_t from = 0;
    for (size_t at; (at = text.find(separator, from)) != std::string_view::npos; from = at + separator.size())
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

// Built by appending (std::string::replace trips a false -Wrestrict in g++ 12 Release builds).
std::string replaceAll(const std::string& text, std::string_view what, std::string_view with) {
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at; (at = text.find(what, from)) != std::string::npos; from = at + what.size()) {
        out.append(text, from, at - from);
        out.append(with);
    }
    out.append(text, from, std::string::npos);
    return out;
}

std::string toText(std::int32_t v) {
    return std::to_string(v);
}
std::string toText(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v); // shortest text that reads back exactly
    return std::string(buf, r.ptr);
}
std::string toText(bool v) {
    return v ? "True" : "False";
}
std::string toText(const std::string& key, const std::string& v) {
    // Texts are stored without escaping: a line break or an entry separator inside one would
    // make the whole blob unreadable next time, so those are flattened (and reported).
    if (v.find('\n') == std::string::npos && v.find(Saves::Data::valuesSeparator) == std::string::npos)
        return v;
    engine::log::warning(Core::Prefix(kManagerName) + "The text under \"" + key +
                         "\" holds a line break or \" | \"; it is stored with those flattened.");
    return replaceAll(replaceAll(v, "\n", " "), Saves::Data::valuesSeparator, " / ");
}

bool parse(std::string_view text, std::int32_t& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc{} && r.ptr == text.data() + text.size();
}
bool parse(std::string_view text, float& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc{} && r.ptr == text.data() + text.size();
}
bool parse(std::string_view text, bool& out) {
    auto same = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        return true;
    };
    if (same("true"))
        out = true;
    else if (same("false"))
        out = false;
    else
        return false;
    return true;
}
bool parse(std::string_view text, std::string& out) {
    out = std::string(text);
    return true;
}

template <class T> void append(std::string& out, const OrderedMap<T>& map) {
    for (const auto& [key, value] : map) {
        out += key;
        out += Saves::Data::pairSeparator;
        if constexpr (std::is_same_v<T, std::string>)
            out += toText(key, value);
        else
            out += toText(value);
        out += Saves::Data::valuesSeparator;
    }
}

template <class T>
bool readSection(std::string_view line, const char* section, OrderedMap<T>& into, std::string& problem) {
    const auto entries = split(line, Saves::Data::valuesSeparator);
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string_view entry = entries[i];
        if (entry.empty()) {
            // Only the piece after the final separator may be empty.
            if (i + 1 == entries.size()) break;
            problem = std::string("an empty entry among the ") + section;
            return false;
        }
        const auto pieces = split(entry, Saves::Data::pairSeparator);
        if (pieces.size() < 2) {
            problem = std::string("an entry without \": \" among the ") + section + ": \"" +
                      std::string(entry) + "\"";
            return false;
        }
        // Anything after a second ": " is not part of the value.
        T value{};
        if (!parse(pieces[1], value)) {
            problem = std::string("the value of \"") + std::string(pieces[0]) +
                      "\" does not read as one of the " + section + ": \"" + std::string(pieces[1]) + "\"";
            return false;
        }
        if (!into.add(pieces[0], std::move(value))) {
            problem =
                std::string("the key \"") + std::string(pieces[0]) + "\" appears twice among the " + section;
            return false;
        }
    }
    return true;
}

} // namespace

std::string Saves::Data::Get() {
    std::string out;
    append(out, Int);
    out += dictionarySeparator;
    append(out, Float);
    out += dictionarySeparator;
    append(out, String);
    out += dictionarySeparator;
    append(out, Bool);
    return out;
}

bool Saves::Data::Load(const std::string& data, std::string* problem) {
    Int.clear();
    Float.clear();
    String.clear();
    Bool.clear();
    if (data.empty()) return true;

    std::string why;
    auto lines = split(data, dictionarySeparator);
    while (lines.size() > 4 && lines.back().empty())
        lines.pop_back();
    if (lines.size() != 4) {
        why = "it has " + std::to_string(lines.size()) + " lines instead of four";
    } else {
        OrderedMap<std::int32_t> ints;
        OrderedMap<float> floats;
        OrderedMap<std::string> texts;
        OrderedMap<bool> yesNo;
        if (readSection(lines[0], "whole numbers", ints, why) &&
            readSection(lines[1], "decimals", floats, why) && readSection(lines[2], "texts", texts, why) &&
            readSection(lines[3], "yes/no values", yesNo, why)) {
            Int = std::move(ints);
            Float = std::move(floats);
            String = std::move(texts);
            Bool = std::move(yesNo);
            return true;
        }
    }
    if (problem) *problem = why;
    return false;
}

Saves* Saves::instance() {
    return instance_.get();
}

SaveService* Saves::service() {
    Saves* m = instance();
    if (!m || !m->supportedService) return nullptr;
    // Only through a live handle: the chosen service may have been destroyed.
    for (auto& h : m->_services)
        if (Internal::Service* s = h.get(); s && s == m->supportedService)
            return dynamic_cast<SaveService*>(s);
    return nullptr;
}

bool Saves::Initialized() {
    SaveService* s = service();
    return s && s->initialized();
}

void Saves::OnInitialized() {
    instance_ = handle<Saves>();
    SaveService* s = service();
    if (!s) {
        engine::log::error(Core::Prefix(managerName()) +
                           "The chosen service is not a save service; starting from defaults.");
        Data::Load("");
        SaveCreator::Create(_startValues.get());
        return;
    }
    const std::string data = s->GetData();
    Log(Core::Message::Initialized(managerName()) + " Data: \n" + data);
    std::string problem;
    if (!Data::Load(data, &problem)) {
        const std::string where = s->KeepAside(data);
        std::string line = Core::Prefix(managerName()) + "The stored saves cannot be loaded (" + problem +
                           "); starting from defaults. ";
        line += where.empty() ? "The unreadable text was: " + data
                              : "The unreadable text is kept in " + where + ".";
        engine::log::error(line);
    }
    SaveCreator::Create(_startValues.get());
}

void Saves::Commit(std::function<void(bool)> onCommitedCallback) {
    SaveService* s = Initialized() ? service() : nullptr;
    if (!s) {
        engine::log::warning(Core::Prefix(kManagerName) +
                             "Commit before initialisation: nothing was stored.");
        if (onCommitedCallback) onCommitedCallback(false);
        return;
    }
    const std::string text = Data::Get();
    s->Commit(text, [callback = std::move(onCommitedCallback), self = instance_](bool success) {
        if (callback) callback(success);
        onCommited.invoke(success);
        if (Saves* m = self.get()) m->Log(success ? "Saves commited." : "Saves not commited.");
    });
}

void Saves::DeliverCommits() {
    if (SaveService* s = Initialized() ? service() : nullptr) s->DeliverCommits();
}

void Saves::Flush() {
    if (SaveService* s = Initialized() ? service() : nullptr) s->Flush();
}

void Saves::Delete() {
    Saves* m = Initialized() ? instance() : nullptr;
    if (!m) {
        engine::log::warning(Core::Prefix(kManagerName) + "Delete before initialisation: nothing was reset.");
        return;
    }
    struct ResetGuard {
        ResetGuard() { reseting = true; }
        ~ResetGuard() { reseting = false; }
    };
    {
        ResetGuard guard;
        SaveCreator::Create(m->_startValues.get());
    }
    Commit([self = instance_](bool success) {
        if (Saves* owner = self.get(); owner && success) owner->Log("Saves deleted.");
    });
    onDeleted.invoke();
}

void Saves::ResetForTests() {
    instance_.reset();
    Data::Int.clear();
    Data::Float.clear();
    Data::String.clear();
    Data::Bool.clear();
    Int.clear();
    Float.clear();
    String.clear();
    Bool.clear();
    onCommited.clear();
    onDeleted.clear();
    reseting = false;
}

} // namespace Tesk
