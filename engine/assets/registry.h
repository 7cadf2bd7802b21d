// A registry of one kind of asset by name (sprites, audio clips, skeleton models), owned by an
// engine. Entries are reached through handles made of an index and a generation: clear()
// retires every handle, so a handle from before it reports nothing instead of meeting
// whatever took its place. Adding under a taken name replaces that entry and keeps its handle.
//
// An entry may be made lazily: when its type has prepare(), prepared() runs it the first time
// the entry's costly part (a sprite's pixels, a clip's samples) is wanted.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

template <class Data> class AssetRegistry;

// Refers to an entry of an AssetRegistry<Data>. True when it names an entry at all; only the
// registry knows whether that entry still exists.
template <class Data> class AssetHandle {
public:
    AssetHandle() = default;
    bool valid() const { return index_ != kNone; }
    explicit operator bool() const { return valid(); }
    std::uint32_t index() const { return index_; }
    std::uint32_t generation() const { return generation_; }
    bool operator==(const AssetHandle&) const = default;

private:
    friend class AssetRegistry<Data>;
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    AssetHandle(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
    std::uint32_t index_ = kNone;
    std::uint32_t generation_ = 0;
};

template <class T>
concept PreparedOnDemand = requires(T& t) {
    t.prepare();
};

template <class Data> class AssetRegistry {
public:
    using Handle = AssetHandle<Data>;

    // Adds an entry under data.name, or replaces the one of that name (keeping its handle).
    Handle add(Data data) {
        if (auto it = byName_.find(data.name); it != byName_.end()) {
            Slot& slot = slots_[it->second];
            if constexpr (requires { data.version; }) data.version = slot.data->version + 1;
            slot.data = std::make_shared<Data>(std::move(data));
            ++revision_;
            return Handle(it->second, slot.generation);
        }
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = std::uint32_t(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        byName_.emplace(data.name, index);
        slot.data = std::make_shared<Data>(std::move(data));
        ++live_;
        ++revision_;
        return Handle(index, slot.generation);
    }

    // Invalid when no entry has this name.
    Handle find(const std::string& name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? Handle{} : Handle(it->second, slots_[it->second].generation);
    }
    // Null for an empty handle and for one from before a clear().
    const Data* get(Handle h) const { return live(h) ? slots_[h.index_].data.get() : nullptr; }
    bool contains(Handle h) const { return live(h); }
    // Keeps the entry alive for a holder that may outlive a clear() or a replacement (a voice
    // still playing a clip).
    std::shared_ptr<const Data> share(Handle h) const { return live(h) ? slots_[h.index_].data : nullptr; }
    // The entry with its lazy part made (see prepare() above).
    const Data* prepared(Handle h) {
        if (!live(h)) return nullptr;
        Data& d = *slots_[h.index_].data;
        if constexpr (PreparedOnDemand<Data>) d.prepare();
        return &d;
    }
    // The entry itself, to change it in place (its lazy part handed over by someone else);
    // null as for get().
    Data* edit(Handle h) { return live(h) ? slots_[h.index_].data.get() : nullptr; }
    // The entry's name; empty for a handle that names nothing now.
    const std::string& nameOf(Handle h) const {
        static const std::string none;
        const Data* d = get(h);
        return d ? d->name : none;
    }

    // Every entry's name, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        out.reserve(byName_.size());
        for (auto& [name, index] : byName_)
            out.push_back(name);
        std::sort(out.begin(), out.end());
        return out;
    }
    // Calls f(handle, const Data&) for every entry, in index order.
    template <class F> void forEach(F&& f) const {
        for (std::uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].data) f(Handle(i, slots_[i].generation), *slots_[i].data);
    }
    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    // Changes with every add, replacement and clear (for caches of lookups by name).
    std::uint64_t revision() const { return revision_; }

    // Drops every entry and retires every handle given out so far.
    void clear() {
        free_.clear();
        for (std::uint32_t i = std::uint32_t(slots_.size()); i-- > 0;) {
            Slot& slot = slots_[i];
            slot.data.reset();
            ++slot.generation;
            free_.push_back(i);
        }
        byName_.clear();
        live_ = 0;
        ++revision_;
    }

private:
    struct Slot {
        std::shared_ptr<Data> data;
        std::uint32_t generation = 0;
    };
    bool live(Handle h) const {
        return h.index_ < slots_.size() && slots_[h.index_].generation == h.generation_ &&
               slots_[h.index_].data;
    }
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_; // slots to reuse, lowest index last
    std::unordered_map<std::string, std::uint32_t> byName_;
    std::size_t live_ = 0;
    std::uint64_t revision_ = 0;
};

} // namespace engine
