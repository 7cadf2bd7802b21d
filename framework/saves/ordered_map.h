// A map from key text to a value that enumerates its entries in insertion order: the save
// blob writes entries in the order they were read, then the order they were added.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tesk {

template <class V> class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    bool contains(std::string_view key) const { return index_.find(std::string(key)) != index_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    // The value under `key`; throws std::out_of_range when absent.
    const V& at(std::string_view key) const { return entries_.at(slot(key)).second; }
    V& at(std::string_view key) { return entries_.at(slot(key)).second; }
    const V* find(std::string_view key) const {
        auto it = index_.find(std::string(key));
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    // Replaces the value in place, or appends a new entry at the end.
    void set(std::string_view key, V value) {
        auto it = index_.find(std::string(key));
        if (it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return;
        }
        index_.emplace(std::string(key), entries_.size());
        entries_.emplace_back(std::string(key), std::move(value));
    }
    // Appends only when absent; false when the key was already there.
    bool add(std::string_view key, V value) {
        if (contains(key)) return false;
        set(key, std::move(value));
        return true;
    }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    size_t slot(std::string_view key) const {
        auto it = index_.find(std::string(key));
        if (it == index_.end()) throw std::out_of_range("no entry for key \"" + std::string(key) + "\"");
        return it->second;
    }

    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
};

} // namespace Tesk
