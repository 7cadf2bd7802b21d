// Callback lists. Invoking is safe when a callback removes itself or others, or adds new
// callbacks: removed ones are skipped, added ones first run on the next invoke.
//
// A listener that may die before the signal holds the Connection that connect() returns:
// destroying it (or calling disconnect()) removes the callback, so a destroyed listener is
// never called. A Connection outliving its signal is harmless. add() / remove() by id remain
// for callbacks that live as long as the signal.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ConnectionId = std::uint64_t;

namespace detail {
// Shared between a signal and its connections; the signal clears `owner` when it goes (or
// moves), so a connection never reaches a dead signal.
struct SignalLink {
    void* owner = nullptr;
    bool (*remove)(void* owner, ConnectionId id) = nullptr;
    bool (*contains)(const void* owner, ConnectionId id) = nullptr;
};
} // namespace detail

// Move-only; disconnects when destroyed or assigned over.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(Connection&& o) noexcept : link_(std::move(o.link_)), id_(std::exchange(o.id_, 0)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            disconnect();
            link_ = std::move(o.link_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    // Removes the callback; does nothing when it is already gone or the signal died.
    void disconnect() {
        if (auto link = link_.lock(); link && link->owner) link->remove(link->owner, id_);
        link_.reset();
        id_ = 0;
    }
    // True while the signal lives and still holds the callback.
    bool connected() const {
        auto link = link_.lock();
        return link && link->owner && link->contains(link->owner, id_);
    }

private:
    template <class...> friend class Signal;
    Connection(std::weak_ptr<detail::SignalLink> link, ConnectionId id) : link_(std::move(link)), id_(id) {}
    std::weak_ptr<detail::SignalLink> link_;
    ConnectionId id_ = 0;
};

template <class... Args> class Signal {
public:
    using Callback = std::function<void(Args...)>;

    Signal() = default;
    ~Signal() {
        if (link_) link_->owner = nullptr;
    }
    // Connections stay with the signal that made them: a copy has the callbacks but no
    // connections; a move takes both along.
    Signal(const Signal& o) : slots_(o.slots_), nextId_(o.nextId_) { compact(); }
    Signal& operator=(const Signal& o) {
        if (this != &o) {
            clear();
            slots_ = o.slots_;
            nextId_ = o.nextId_;
            compact();
            if (link_) link_->owner = nullptr;
            link_.reset();
        }
        return *this;
    }
    Signal(Signal&& o) noexcept : slots_(std::move(o.slots_)), nextId_(o.nextId_), link_(std::move(o.link_)) {
        if (link_) link_->owner = this;
    }
    Signal& operator=(Signal&& o) noexcept {
        if (this != &o) {
            if (link_) link_->owner = nullptr;
            slots_ = std::move(o.slots_);
            nextId_ = o.nextId_;
            link_ = std::move(o.link_);
            if (link_) link_->owner = this;
        }
        return *this;
    }

    ConnectionId add(Callback cb) {
        ConnectionId id = ++nextId_;
        slots_.push_back({id, std::move(cb)});
        return id;
    }
    // Adds a callback that is removed when the returned connection goes.
    Connection connect(Callback cb) {
        if (!link_) {
            link_ = std::make_shared<detail::SignalLink>();
            link_->owner = this;
            link_->remove = [](void* owner, ConnectionId id) {
                return static_cast<Signal*>(owner)->remove(id);
            };
            link_->contains = [](const void* owner, ConnectionId id) {
                return static_cast<const Signal*>(owner)->contains(id);
            };
        }
        return Connection(link_, add(std::move(cb)));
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
    bool contains(ConnectionId id) const {
        for (auto& s : slots_)
            if (s.id == id && s.cb) return true;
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
    std::shared_ptr<detail::SignalLink> link_;
};

} // namespace engine
