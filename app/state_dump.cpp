/*
 * Reads game objects and what their components report, either as one JSON document of the whole
 * tree or as the text of a single field. Both ways ask a component to fill a fresh DumpWriter and
 * skip components that are no longer alive. The document keeps booleans and numbers as JSON types,
 * while objectField turns them into text that a script can compare.
 */
#include "app/state_dump.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/dump.h"
#include "engine/prefs/preferences.h"

namespace app {

namespace {

using nlohmann::json;

// Each alternative of the variant becomes the matching JSON type.
json toJson(const engine::DumpValue& v) {
    return std::visit([](auto&& x) { return json(x); }, v);
}

// Keeps the dump valid JSON whatever bytes a text holds.
std::string dumpText(const json& j) { return j.dump(2, ' ', false, json::error_handler_t::replace); }

// Doubles use the stream's default six significant digits, so 3.14159265 becomes "3.14159".
std::string toText(const engine::DumpValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* i = std::get_if<long long>(&v)) return std::to_string(*i);
    std::ostringstream os;
    os << std::get<double>(v);
    return os.str();
}

std::string number(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

// Calls itself for living children; inactive ones are kept and told apart by their flags.
json objectJson(const engine::GameObject& o) {
    json j;
    j["name"] = o.name();
    j["active"] = o.activeInHierarchy();
    j["activeSelf"] = o.activeSelf();
    j["layer"] = o.layer();
    auto p = o.transform().position();
    j["position"] = {p.x, p.y, p.z};
    if (o.transform().isRect()) {
        auto a = o.transform().anchoredPosition();
        j["anchoredPosition"] = {a.x, a.y};
    }
    // Made an array up front so that an object without components gives [] and not null.
    json comps = json::array();
    for (auto& c : o.components()) {
        if (!c->isAlive()) continue;
        engine::DumpWriter w;
        c->dump(w);
        json cj;
        cj["type"] = c->typeName();
        cj["enabled"] = c->enabled();
        // Written after type and enabled, so a reported field with either name replaces that
        // value.
        for (auto& [k, v] : w.fields())
            cj[k] = toJson(v);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    json kids = json::array();
    for (auto& k : o.transform().children())
        if (k->isAlive()) kids.push_back(objectJson(*k));
    j["children"] = std::move(kids);
    return j;
}

} // namespace

std::string dumpStateJson(engine::Engine& engine) {
    json j;
    j["activeScene"] = engine.activeScene();
    j["sceneName"] = engine.sceneName(engine.activeScene());
    j["timeScale"] = engine.timeScale();
    j["frame"] = engine.time().frameCount;
    j["realTime"] = engine.time().realTime;
    j["gameTime"] = engine.time().gameTime;
    json objs = json::array();
    for (auto& r : engine.roots())
        if (r->isAlive()) objs.push_back(objectJson(*r));
    j["objects"] = std::move(objs);
    json prefs = json::object();
    // The shared preferences are asked for only when they exist; otherwise the object stays empty.
    // The key is copied into the lambda by name because C++17 cannot capture a structured binding
    // directly.
    if (engine::Preferences::hasShared())
        for (auto& [key, value] : engine::Preferences::shared().values())
            std::visit([&, k = key](auto&& v) { prefs[k] = v; }, value);
    j["preferences"] = std::move(prefs);
    return dumpText(j);
}

// The built-in names win over component keys; a component's own "layer" is reached as
// "<Type>.layer". `out` is left alone when nothing matches.
bool objectField(engine::GameObject& o, const std::string& field, std::string& out) {
    auto& t = o.transform();
    auto p = t.position();
    auto a = t.anchoredPosition();
    if (field == "active")
        out = o.activeInHierarchy() ? "true" : "false";
    else if (field == "activeSelf")
        out = o.activeSelf() ? "true" : "false";
    else if (field == "name")
        out = o.name();
    else if (field == "layer")
        out = std::to_string(o.layer());
    else if (field == "childCount")
        out = std::to_string(t.childCount());
    else if (field == "position.x")
        out = number(p.x);
    else if (field == "position.y")
        out = number(p.y);
    else if (field == "position.z")
        out = number(p.z);
    else if (field == "anchoredPosition.x")
        out = number(a.x);
    else if (field == "anchoredPosition.y")
        out = number(a.y);
    else {
        std::string type, key = field;
        // Splits at the first dot: "Text.font.size" looks for "font.size" in Text, so a key that
        // contains a dot needs its type in front.
        if (auto dot = field.find('.'); dot != std::string::npos) {
            type = field.substr(0, dot);
            key = field.substr(dot + 1);
        }
        // A component of the right type without the key does not end the search; a later one may
        // have it.
        for (auto& c : o.components()) {
            if (!c->isAlive() || (!type.empty() && c->typeName() != type)) continue;
            engine::DumpWriter w;
            c->dump(w);
            for (auto& [k, v] : w.fields())
                if (k == key) {
                    out = toText(v);
                    return true;
                }
        }
        return false;
    }
    return true;
}

} // namespace app
