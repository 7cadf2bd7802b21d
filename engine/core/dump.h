// What a component chooses to report in a state dump (the automation `dump` command and
// `expect` checks read it).
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using DumpValue = std::variant<std::string, double, long long, bool>;

// Collects key and value pairs in the order their keys were first set. The set overloads only
// convert to a DumpValue; put does the storing.
class DumpWriter {
public:
    void set(const std::string& key, std::string v) { put(key, DumpValue(std::move(v))); }
    // Without this overload a string literal would go to the bool one, as pointer to bool is a
    // standard conversion and is preferred to building a std::string.
    void set(const std::string& key, const char* v) { put(key, DumpValue(std::string(v))); }
    void set(const std::string& key, double v) { put(key, DumpValue(v)); }
    void set(const std::string& key, float v) { put(key, DumpValue(double(v))); }
    void set(const std::string& key, int v) { put(key, DumpValue((long long)v)); }
    void set(const std::string& key, long long v) { put(key, DumpValue(v)); }
    void set(const std::string& key, bool v) { put(key, DumpValue(v)); }
    const std::vector<std::pair<std::string, DumpValue>>& fields() const { return fields_; }

private:
    void put(const std::string& key, DumpValue v) {
        for (auto& f : fields_)
            if (f.first == key) {
                // A repeated key takes the new value but keeps its old position.
                f.second = std::move(v);
                return;
            }
        fields_.emplace_back(key, std::move(v));
    }
    std::vector<std::pair<std::string, DumpValue>> fields_;
};

} // namespace engine
