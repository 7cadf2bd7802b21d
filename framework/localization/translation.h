// A translated value: one entry per supported language under a key.
#pragma once

#include <string>

#include "engine/assets/sprite.h"
#include "framework/internal/core.h"
#include "framework/internal/language.h"

namespace Tesk {

// Holds a key with its Russian, English and Turkish values, whatever their type, so that the
// localized data can index entries by Key() and pick a value with Get().
class ITranslation {
public:
    virtual ~ITranslation() = default;
    virtual const std::string& Key() const = 0;
};

template <class T> struct Translation : ITranslation {
    std::string key;
    T ru{};
    T en{};
    T tr{};

    Translation() = default;
    Translation(std::string k, T r, T e, T t)
        : key(std::move(k)), ru(std::move(r)), en(std::move(e)), tr(std::move(t)) {}

    const std::string& Key() const override { return key; }
    // There is no fallback between languages: an unfilled text comes back empty. The reference
    // lasts only as long as this translation. The throw is reached for a value outside the three
    // cases.
    const T& Get(Language language) const {
        switch (language) {
        case Language::RU:
            return ru;
        case Language::EN:
            return en;
        case Language::TR:
            return tr;
        }
        throw Internal::TeskError("Wrong language");
    }
};

using String_Translation = Translation<std::string>;
using Sprite_Translation = Translation<engine::Sprite>;

} // namespace Tesk
