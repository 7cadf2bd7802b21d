// The names of the tokens texts may hold in braces ("{score}") and their current values, all
// empty until something sets one.
#pragma once

#include <string>
#include <vector>

#include "framework/saves/ordered_map.h"

namespace Tesk {

class TokenData {
public:
    std::vector<std::string> _tokenKeys;
    // In the order of _tokenKeys, then the order names were added.
    OrderedMap<std::string> tokens;

    // Throws when a name is listed twice.
    void Initialize();
};

} // namespace Tesk
