// Translations of one kind (texts or sprites) as configured, and the lookup by key built from
// them at initialisation. Entries with an empty key are left out; a key listed twice is an
// error, so a sheet with a copied row is caught at start-up rather than showing either text.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/internal/core.h"
#include "framework/tables/loadable_from_table.h"

namespace Tesk {

template <class T> class LocalizedData : public LoadableFromTable {
public:
    std::vector<T> _translations;

    const std::map<std::string, T>& translations() const { return translations_; }

    void Initialize() {
        std::map<std::string, T> built;
        for (const T& entry : _translations) {
            if (entry.Key().empty()) continue;
            if (!built.emplace(entry.Key(), entry).second)
                throw Internal::TeskError("Localization: the key \"" + entry.Key() + "\" is listed twice");
        }
        translations_ = std::move(built);
    }

private:
    std::map<std::string, T> translations_;
};

} // namespace Tesk
