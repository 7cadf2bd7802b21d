// The keys of the tables the game's loaders look up.
#pragma once

#include <string>
#include <vector>

namespace Tesk {

struct Key_Table {
    static inline const std::vector<std::string> localization_tables = {"localization_main"};
    static constexpr const char* enemies_tables = "Enemies";
};

} // namespace Tesk
