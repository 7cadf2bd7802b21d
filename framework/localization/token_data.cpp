/*
 * Rebuilds the token map with empty values, so values set before Initialize are lost; a repeated
 * name throws before the current map is touched.
 */
#include "framework/localization/token_data.h"

#include "framework/internal/core.h"

namespace Tesk {

void TokenData::Initialize() {
    OrderedMap<std::string> built;
    for (const std::string& name : _tokenKeys) {
        if (built.contains(name))
            throw Internal::TeskError("Localization: the token \"" + name + "\" is listed twice");
        built.set(name, std::string());
    }
    tokens = std::move(built);
}

} // namespace Tesk
