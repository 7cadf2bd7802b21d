// The save store: every saved value of the game as a typed item addressed by a Key_Save key,
// kept as one text blob by the chosen SaveService.
//
//   Tesk::Saves::Int.at(Tesk::Key_Save::level)->Value();      // read
//   Tesk::Saves::Int.at(Tesk::Key_Save::level)->Value(3);     // write, raises onChanged
//   Tesk::Saves::Commit();                                    // store the blob
//
// The blob's text form is framework/saves/save_blob.h: whatever is written reads back
// equal, and an entry that cannot be read costs only that entry. At initialisation such
// entries start from their defaults, everything else keeps its stored value, the original
// text is kept aside by the service and one error line says what was skipped.
//
// Initialising without a boot scene (tests, tools): see InitializeSavesForTests in
// framework/saves/saves_setup.h.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "framework/internal/manager.h"
#include "framework/run/run.h"
#include "framework/saves/ordered_map.h"
#include "framework/saves/save_service.h"
#include "framework/saves/start_save_values.h"

namespace Tesk {

class Saves : public Internal::Manager {
public:
    // The raw values behind the items, one insertion-ordered map per type.
    class Data {
    public:
        static constexpr const char* dictionarySeparator = "\n";
        static constexpr const char* valuesSeparator = " | ";
        static constexpr const char* pairSeparator = ": ";

        static inline RunLocal<OrderedMap<std::int32_t>> Int;
        static inline RunLocal<OrderedMap<float>> Float;
        static inline RunLocal<OrderedMap<std::string>> String;
        static inline RunLocal<OrderedMap<bool>> Bool;

        template <class T> static OrderedMap<T>& Of();

        // The blob text of the current maps.
        static std::string Get();
        // Replaces the maps with the content of `data` (empty text: empty maps). Entries that
        // cannot be read are left out: false is returned and `problems` (when given) gets one
        // line for each.
        static bool Load(const std::string& data, std::vector<std::string>* problems = nullptr);
    };

    // A saved value. Reading needs the key in the raw map (true for every item made by
    // SaveCreator); writing stores and then raises onChanged, also for an unchanged value.
    template <class T> class Item {
    public:
        explicit Item(std::string saveKey) : _saveKey(std::move(saveKey)) {}
        Item(const Item&) = delete;
        Item& operator=(const Item&) = delete;

        T Value() const { return Data::Of<T>().at(_saveKey); }
        void Value(T value) {
            Data::Of<T>().set(_saveKey, std::move(value));
            onChanged.invoke();
        }
        const std::string& key() const { return _saveKey; }

        engine::Signal<> onChanged;

    private:
        std::string _saveKey;
    };
    using ItemInt = Item<std::int32_t>;
    using ItemFloat = Item<float>;
    using ItemString = Item<std::string>;
    using ItemBool = Item<bool>;

    template <class T> using ItemMap = std::map<std::string, std::shared_ptr<Item<T>>, std::less<>>;

    // Items by key; empty until Saves has initialised.
    static inline RunLocal<ItemMap<std::int32_t>> Int;
    static inline RunLocal<ItemMap<float>> Float;
    static inline RunLocal<ItemMap<std::string>> String;
    static inline RunLocal<ItemMap<bool>> Bool;

    template <class T> static ItemMap<T>& ItemsOf();

    // Raised after every commit with its outcome.
    static inline RunLocal<engine::Signal<bool>> onCommited;
    // Raised after Delete: re-read every value.
    static inline RunLocal<engine::Signal<>> onDeleted;
    // True only while Delete puts the defaults back.
    static inline RunLocal<bool> reseting{false};

    // Configuration asset handed to SaveCreator (which does not read it).
    std::shared_ptr<StartSaveValues> _startValues;

    // The initialised manager, or null.
    static Saves* instance();
    // The chosen service as a SaveService, or null.
    static SaveService* service();
    // The manager exists and its service has initialised.
    static bool Initialized();

    // Serialises the maps and hands the blob to the service; `onCommited` (may be empty) gets
    // the outcome, then the static onCommited listeners. Before initialisation nothing is
    // stored and `onCommited` gets false.
    // The service may store in the background: the outcome then comes from a later
    // DeliverCommits or Flush, on the calling thread.
    static void Commit(std::function<void(bool)> onCommited = {});

    // Makes the commits asked for while it lives one commit, at its end: a change that must
    // not be half-saved (money with what it bought, a reward with the level it opened) opens
    // a group where it starts, and whatever its parts commit reaches the disk together, after
    // the last part. Groups nest: the outermost one commits. A group in which nothing asked
    // for a commit commits nothing. Main thread only; keep it within one call.
    //
    //   { Tesk::Saves::CommitGroup purchase; wallet.RemoveMoney(price); bought.Value(true); }
    class CommitGroup {
    public:
        CommitGroup() { ++openGroups_; }
        ~CommitGroup();
        CommitGroup(const CommitGroup&) = delete;
        CommitGroup& operator=(const CommitGroup&) = delete;
    };
    // Reports the outcomes of commits that have been stored since; never waits (each frame).
    static void DeliverCommits();
    // Waits until every commit so far is stored, then reports them (quitting, scene ends).
    static void Flush();
    // Replaces the values with those of a blob while the game runs (saves that arrive from
    // elsewhere): keys of the key table that the blob lacks take their defaults, keys outside
    // it are dropped, and every item whose value changed raises onChanged once all are in
    // place. A blob that cannot be read whole, or the empty text, changes nothing: false,
    // with an error line. Before initialisation it changes nothing either.
    static bool Load(const std::string& data);
    // Puts every key of the key table back to its default (no onChanged), commits, then
    // raises onDeleted. Keys outside the table keep their values.
    static void Delete();

    // Creates the item for `key` (used by SaveCreator): while reseting it only writes the
    // default; otherwise it adds the default when the key is absent and registers the item.
    template <class T> static void CreateItem(const std::string& key, T defaultValue);

    // Back to the state of a fresh run: no instance, empty maps and items, no listeners.
    static void ResetForTests();

    std::string typeName() const override { return "Saves"; }

protected:
    std::string managerName() const override { return "Tesk Saves"; }
    void OnInitialized() override;

private:
    static inline RunLocal<engine::Handle<Saves>> instance_;
    // Open commit groups, and the callbacks of the commits asked for inside them (whether one
    // was asked for at all: a commit may come without a callback).
    static inline RunLocal<int> openGroups_{0};
    static inline RunLocal<bool> groupCommitAsked_{false};
    static inline RunLocal<std::vector<std::function<void(bool)>>> groupCallbacks_;
};

template <> inline OrderedMap<std::int32_t>& Saves::Data::Of<std::int32_t>() {
    return Int;
}
template <> inline OrderedMap<float>& Saves::Data::Of<float>() {
    return Float;
}
template <> inline OrderedMap<std::string>& Saves::Data::Of<std::string>() {
    return String;
}
template <> inline OrderedMap<bool>& Saves::Data::Of<bool>() {
    return Bool;
}

template <> inline Saves::ItemMap<std::int32_t>& Saves::ItemsOf<std::int32_t>() {
    return Int;
}
template <> inline Saves::ItemMap<float>& Saves::ItemsOf<float>() {
    return Float;
}
template <> inline Saves::ItemMap<std::string>& Saves::ItemsOf<std::string>() {
    return String;
}
template <> inline Saves::ItemMap<bool>& Saves::ItemsOf<bool>() {
    return Bool;
}

template <class T> void Saves::CreateItem(const std::string& key, T defaultValue) {
    auto& raw = Data::Of<T>();
    if (reseting) {
        // A throwaway item: nobody listens to it, so this write notifies no one.
        Item<T>(key).Value(std::move(defaultValue));
        return;
    }
    raw.add(key, std::move(defaultValue));
    auto& items = ItemsOf<T>();
    // Re-initialising keeps the existing item object, so its listeners stay attached.
    if (items.find(key) == items.end()) items.emplace(key, std::make_shared<Item<T>>(key));
}

} // namespace Tesk
