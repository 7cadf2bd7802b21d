/*
 * Holds the current save values in the Data maps, fills them from the chosen service at start and
 * hands the whole text back on each commit. OnInitialized has to run first: until then Commit,
 * Delete and Load only warn, and DeliverCommits and Flush do nothing. Loading comes before
 * SaveCreator::Create, which supplies defaults for the keys the text lacked. Commits asked for
 * inside a CommitGroup are held back and stored as one when the outermost group ends.
 */
#include "framework/saves/saves.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/printable.h"
#include "framework/internal/core.h"
#include "framework/saves/save_blob.h"
#include "framework/saves/save_creator.h"

namespace Tesk {

namespace {

using Internal::Core;

constexpr const char* kManagerName = "Tesk Saves";

// The data for a debug line: whole when it is the size of a save (about 1200 characters),
// else quoted and cut, as the text may come from outside (the cloud, a damaged file).
std::string DebugData(const std::string& data) {
    constexpr size_t kShownWhole = 4096;
    return data.size() <= kShownWhole ? data : engine::quoted(data);
}

} // namespace

std::string Saves::Data::Get() {
    return WriteSaveBlob(Int, Float, String, Bool);
}

// Replaces all four maps even when it returns false: the entries that could be read are in place
// and the others are absent. An empty text empties the maps and counts as success.
bool Saves::Data::Load(const std::string& data, std::vector<std::string>* problems) {
    std::vector<std::string> found;
    SaveBlob blob = ReadSaveBlob(data, found);
    Int = std::move(blob.Int);
    Float = std::move(blob.Float);
    String = std::move(blob.String);
    Bool = std::move(blob.Bool);
    if (problems) *problems = std::move(found);
    // `found` has been moved from when `problems` is given, so the answer must come from
    // `problems` then.
    return problems ? problems->empty() : found.empty();
}

Saves* Saves::instance() {
    return instance_.get();
}

// Null when there is no manager, no service was chosen, the chosen one is gone, or it is not a
// SaveService.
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
    // Must come first, as service() finds the manager through instance_.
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
    Log(Core::Message::Initialized(managerName()) + " Data: \n" + DebugData(data));
    std::vector<std::string> problems;
    // The text is put aside here because the next commit replaces the stored one.
    if (!Data::Load(data, &problems)) {
        // Only what could not be read starts from its default; the original text is kept.
        const std::string where = s->KeepAside(data);
        std::string line =
            Core::Prefix(managerName()) + "The stored saves hold " + std::to_string(problems.size()) +
            (problems.size() == 1 ? " entry" : " entries") +
            " that cannot be read; they start from their defaults and everything else is kept (";
        // Keeps the log line short: of five problems three are listed, followed by "; and 2 more".
        constexpr size_t kShown = 3;
        for (size_t i = 0; i < problems.size() && i < kShown; ++i)
            line += (i ? "; " : "") + problems[i];
        if (problems.size() > kShown) line += "; and " + std::to_string(problems.size() - kShown) + " more";
        line += "). ";
        line += where.empty() ? "The original text was: " + engine::quoted(data)
                              : "The original text is kept in " + where + ".";
        engine::log::error(line);
    }
    SaveCreator::Create(_startValues.get());
}

// Inside a group this only notes the request and keeps the callback; even the check for
// initialisation waits until the group ends. Outside one, a commit that cannot be made still calls
// the callback, with false.
void Saves::Commit(std::function<void(bool)> onCommitedCallback) {
    if (openGroups_ > 0) {
        groupCommitAsked_ = true;
        if (onCommitedCallback) groupCallbacks_->push_back(std::move(onCommitedCallback));
        return;
    }
    SaveService* s = Initialized() ? service() : nullptr;
    if (!s) {
        engine::log::warning(Core::Prefix(kManagerName) +
                             "Commit before initialisation: nothing was stored.");
        if (onCommitedCallback) onCommitedCallback(false);
        return;
    }
    // The text is built now, so a value changed after this call is stored by the next commit, even
    // if this one is still being written.
    const std::string text = Data::Get();
    // The service may report much later, so the callback holds its own copy of the handle and logs
    // only if the manager still exists.
    s->Commit(text, [callback = std::move(onCommitedCallback), self = instance_.current()](bool success) {
        if (callback) callback(success);
        onCommited.invoke(success);
        if (Saves* m = self.get()) m->Log(success ? "Saves commited." : "Saves not commited.");
    });
}

// With openGroups_ at 2, the inner group's end leaves 1 and returns; the outer one reaches 0 and
// commits once, however many commits were asked for. If none was, nothing is stored.
Saves::CommitGroup::~CommitGroup() {
    // (A reset for tests inside a group has already closed it.)
    if (openGroups_ > 0) openGroups_ -= 1;
    if (openGroups_ > 0 || !groupCommitAsked_) return;
    // The flag and the callbacks are taken out before Commit, since a service may call back at
    // once and a callback may open a group of its own.
    groupCommitAsked_ = false;
    auto callbacks = std::move(*groupCallbacks_);
    groupCallbacks_->clear();
    if (callbacks.empty()) {
        Commit();
        return;
    }
    // One result answers all the held callbacks, in the order they were added.
    Commit([callbacks = std::move(callbacks)](bool success) {
        for (const auto& callback : callbacks)
            callback(success);
    });
}

// A service that stores in the background runs the commit callbacks from here, so this needs
// regular calls; Autosave::update makes them.
void Saves::DeliverCommits() {
    if (SaveService* s = Initialized() ? service() : nullptr) s->DeliverCommits();
}

// Waits for commits already made but makes none itself, so values changed since the last one need
// a Commit first, as Autosave does on quitting.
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
        // The inner block ends the guard, so `reseting` is false again before the commit and the
        // onDeleted listeners run, and also if Create throws.
        ResetGuard guard;
        SaveCreator::Create(m->_startValues.get());
    }
    Commit([self = instance_.current()](bool success) {
        if (Saves* owner = self.get(); owner && success) owner->Log("Saves deleted.");
    });
    // Does not wait for the commit: listeners may run before the defaults are stored, or when
    // storing failed.
    onDeleted.invoke();
}

namespace {

// The value of every item, to tell afterwards which ones a load changed.
template <class T> std::vector<std::pair<Saves::Item<T>*, T>> itemValues() {
    // Holds plain pointers to the items, so no item may be removed before notifyChanged has used
    // them.
    std::vector<std::pair<Saves::Item<T>*, T>> values;
    for (auto& [key, item] : Saves::ItemsOf<T>())
        values.emplace_back(item.get(), item->Value());
    return values;
}

template <class T> void notifyChanged(const std::vector<std::pair<Saves::Item<T>*, T>>& before) {
    for (const auto& [item, old] : before)
        if (item->Value() != old) item->onChanged.invoke();
}

} // namespace

// All or nothing, unlike the load at start: one unreadable entry refuses the whole text and leaves
// the current values alone. It does not commit what it loaded.
bool Saves::Load(const std::string& data) {
    Saves* m = Initialized() ? instance() : nullptr;
    if (!m) {
        engine::log::warning(Core::Prefix(kManagerName) + "Load before initialisation: nothing was loaded.");
        return false;
    }
    // ReadSaveBlob accepts an empty text without a problem, so going on would put every value back
    // to its default.
    if (data.empty()) {
        engine::log::error(Core::Prefix(kManagerName) + "Saves to load are empty: everything is kept.");
        return false;
    }
    std::vector<std::string> problems;
    SaveBlob blob = ReadSaveBlob(data, problems);
    if (!problems.empty()) {
        std::string line = Core::Prefix(kManagerName) + "Saves to load hold " +
                           std::to_string(problems.size()) + (problems.size() == 1 ? " entry" : " entries") +
                           " that cannot be read; nothing was loaded (" + problems.front() +
                           (problems.size() > 1 ? "; ..." : "") + "). The text was: " + engine::quoted(data);
        engine::log::error(line);
        return false;
    }
    // Taken before the maps are replaced, as the old values are lost after that.
    const auto ints = itemValues<std::int32_t>();
    const auto floats = itemValues<float>();
    const auto texts = itemValues<std::string>();
    const auto yesNo = itemValues<bool>();
    Data::Int = std::move(blob.Int);
    Data::Float = std::move(blob.Float);
    Data::String = std::move(blob.String);
    Data::Bool = std::move(blob.Bool);
    // Adds the defaults of the keys the blob lacks; the items exist already.
    SaveCreator::Create(m->_startValues.get());
    m->Log("Loaded. Data: \n" + DebugData(data));
    // Signals go out only once all four maps and the defaults are in place, so a listener that
    // reads another key finds its loaded value.
    notifyChanged(ints);
    notifyChanged(floats);
    notifyChanged(texts);
    notifyChanged(yesNo);
    return true;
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
    // A group still open now finds 0 and no request when it ends, so it commits nothing; callbacks
    // it held are dropped without being called.
    openGroups_ = 0;
    groupCommitAsked_ = false;
    groupCallbacks_->clear();
}

} // namespace Tesk
