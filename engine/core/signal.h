// Callback lists. Invoking is safe when a callback removes itself or others, or adds new
// callbacks: removed ones are skipped, added ones first run on the next invoke.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ConnectionId = std::uint64_t;

template <class... Args> class Signal {
public:
    using Callback = std::function<void(Args...)>;

    ConnectionId add(Callback cb) {
        ConnectionId id = ++nextId_;
        slots_.push_back({id, std::move(cb)});
        return id;
    }
    // Drops every listener, then adds this one.
    ConnectionId replace(Callback cb) {
        clear();
        return add(std::move(cb));
    }
    bool remove(ConnectionId id) {
        for (auto& s : slots_) {
            if (s.id == id && s.cb) {
                s.cb = nullptr;
                dirty_ = true;
                if (depth_ == 0) compact();
                return true;
            }
        }
        return false;
    }
    void clear() {
        for (auto& s : slots_)
            s.cb = nullptr;
        dirty_ = true;
        if (depth_ == 0) compact();
    }
    size_t size() const {
        size_t n = 0;
        for (auto& s : slots_)
            if (s.cb) ++n;
        return n;
    }
    bool empty() const { return size() == 0; }

    void invoke(Args... args) {
        ++depth_;
        struct Guard {
            Signal* s;
            ~Guard() {
                if (--s->depth_ == 0 && s->dirty_) s->compact();
            }
        } guard{this};
        const size_t n = slots_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!slots_[i].cb) continue;
            // Copy: the callback may clear or grow the list while it runs.
            Callback cb = slots_[i].cb;
            cb(args...);
        }
    }
    void operator()(Args... args) { invoke(args...); }

private:
    struct Slot {
        ConnectionId id;
        Callback cb;
    };
    void compact() {
        std::erase_if(slots_, [](const Slot& s) { return !s.cb; });
        dirty_ = false;
    }
    std::vector<Slot> slots_;
    ConnectionId nextId_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};

} // namespace engine
