// Where the save blob lives: a service chosen by the Saves manager that hands out the stored
// text once and stores a new one on every commit.
#pragma once

#include <functional>
#include <string>

#include "framework/internal/service.h"

namespace Tesk {

class SaveService : public Internal::Service {
public:
    // The stored blob; empty when nothing was stored yet. Asked once, after initialisation.
    virtual std::string GetData() = 0;
    // Stores the whole blob, then calls `onCommited(success)` exactly once (now or later);
    // `onCommited` may be empty.
    virtual void Commit(const std::string& data, std::function<void(bool)> onCommited) = 0;
    // For a service that stores in the background: calls the `onCommited` of commits stored
    // since, without waiting; and waits until every commit is stored, then calls them.
    virtual void DeliverCommits() {}
    virtual void Flush() {}
    // Keeps stored text that could not be loaded somewhere it survives the next commit.
    // Returns where it went, for the log; empty when this service cannot keep it.
    virtual std::string KeepAside(const std::string& /*data*/) { return {}; }
};

} // namespace Tesk
