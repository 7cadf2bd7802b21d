// Random picks and shuffles of lists, drawn from the engine's shared random source.
#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace Tesk {

class List_Extensions {
public:
    // A uniformly drawn element; the list must not be empty.
    template <class T> static T& GetRandom(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("GetRandom on an empty list");
        return list[static_cast<size_t>(engine::Random::range(0, static_cast<int>(list.size())))];
    }
    template <class T> static const T& GetRandom(const std::vector<T>& list) {
        return GetRandom(const_cast<std::vector<T>&>(list));
    }

    // In place: every position is swapped with a uniformly drawn position (any, not only
    // later ones), as the game has always shuffled.
    template <class T> static void Shuffle(std::vector<T>& list) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) {
            const int j = engine::Random::range(0, n);
            using std::swap;
            swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
};

} // namespace Tesk
