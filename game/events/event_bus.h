// The typed publish/subscribe hub through which the game's objects talk without holding
// references to each other. Receivers get events at once, on the caller's thread, in the
// order they registered; the bus holds them weakly and skips the dead.
//
// Changing the receivers of a type while that type is being raised: the walk covers the
// receivers registered when it began. One that registers during the walk first hears the
// next raise; one that unregisters during the walk is not called for the rest of it.
//
// A receiver that raises an error is logged with the event and the receiver, and the others
// still hear the event: one faulty receiver refuses its own part, the game goes on.
#pragma once

#include <exception>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/di/lifecycle.h"

namespace GameAssets::Scripts::EventBusSystem {

// Marker base of every event type (small value types copied to each receiver).
struct IEvent {};

// Common base of all receiver interfaces. Its lifetime token lets the bus tell a receiver
// that has died from a live one without keeping it alive.
class IBaseEventReceiver {
public:
    IBaseEventReceiver() : lifetime_(std::make_shared<char>(0)) {}
    IBaseEventReceiver(const IBaseEventReceiver&) : lifetime_(std::make_shared<char>(0)) {}
    IBaseEventReceiver& operator=(const IBaseEventReceiver&) { return *this; }
    virtual ~IBaseEventReceiver() = default;

    std::weak_ptr<const void> receiverLifetime() const { return lifetime_; }
    // False once the receiver is logically gone (a destroyed component), even if its memory
    // is still held for the rest of the frame.
    virtual bool receiverAlive() const { return true; }

private:
    std::shared_ptr<char> lifetime_;
};

template <class T> class IEventReceiver : public virtual IBaseEventReceiver {
public:
    virtual void OnEvent(T event) = 0;
};

// Bound once in the project container, which calls its start-up and tear-down hooks.
class EventBus : public engine::IInitializable, public engine::IDisposable {
public:
    template <class T> void Register(IEventReceiver<T>* receiver) {
        if (!receiver) return;
        listFor(typeid(T)).entries.push_back({receiver->receiverLifetime(), receiver, receiver});
    }

    template <class T> void Unregister(IEventReceiver<T>* receiver) {
        auto it = _receivers.find(typeid(T));
        if (it == _receivers.end()) return;
        for (auto& e : it->second.entries) {
            if (e.removed || !isLive(e) || e.receiver != static_cast<void*>(receiver)) continue;
            removeEntry(it->second, e);
            return;
        }
    }

    template <class T> void Raise(T event) {
        auto it = _receivers.find(typeid(T));
        if (it == _receivers.end()) return;
        List& list = it->second;
        Walk walk(list);
        const size_t n = list.entries.size();
        for (size_t i = 0; i < n; ++i) {
            Entry e = list.entries[i];
            if (e.removed || !isLive(e)) continue;
            try {
                static_cast<IEventReceiver<T>*>(e.receiver)->OnEvent(event);
            } catch (...) {
                reportReceiverFailure(typeid(T), *e.base, std::current_exception());
            }
        }
    }

    // Container hooks.
    void Initialize() override {}
    void Dispose() override { Clear(); }

    // Entries for a type, dead ones included (for diagnostics and tests).
    template <class T> size_t EntryCount() const {
        auto it = _receivers.find(typeid(T));
        return it == _receivers.end() ? 0 : it->second.entries.size();
    }

private:
    struct Entry {
        std::weak_ptr<const void> lifetime;
        void* receiver; // the IEventReceiver<T>* it registered as
        const IBaseEventReceiver* base;
        bool removed = false;
    };
    struct List {
        std::vector<Entry> entries;
        int walking = 0;
        bool hasRemoved = false;
    };
    struct Walk {
        List& list;
        explicit Walk(List& l) : list(l) { ++list.walking; }
        ~Walk() {
            if (--list.walking == 0 && list.hasRemoved) {
                std::erase_if(list.entries, [](const Entry& e) { return e.removed; });
                list.hasRemoved = false;
            }
        }
    };

    // "event SpinReelEvent of Canvas/Slot (SlotGame) failed: …"
    static void reportReceiverFailure(const std::type_info& event, const IBaseEventReceiver& receiver,
                                      std::exception_ptr error);
    static bool isLive(const Entry& e) { return !e.lifetime.expired() && e.base->receiverAlive(); }
    List& listFor(std::type_index t) { return _receivers[t]; }
    static void removeEntry(List& list, Entry& e) {
        if (list.walking > 0) {
            e.removed = true;
            list.hasRemoved = true;
        } else {
            list.entries.erase(list.entries.begin() + (&e - list.entries.data()));
        }
    }
    void Clear() {
        // Raises in progress keep walking the lists they hold; they are dropped afterwards.
        for (auto& [type, list] : _receivers)
            for (auto& e : list.entries)
                if (list.walking > 0) removeEntry(list, e);
        std::erase_if(_receivers, [](auto& kv) { return kv.second.walking == 0; });
    }

    std::unordered_map<std::type_index, List> _receivers;
};

} // namespace GameAssets::Scripts::EventBusSystem
