// Shows the text of its key in the current language in the text on its object, and follows
// language changes (and token changes when it shows tokens). An empty key leaves the text as
// it is; a key without entry logs the error and leaves it too. Arguments fill the text's
// "{0}", "{1}", ... in order: a number or a name written as it is, or another key, itself in
// the current language (an element's name inside a sentence).
//
//   label->gameObject().addComponent<Tesk::LocalizedString>()->SetKey("options_title");
//   text->SetKey("booster_damage", {Tesk::TextArg::plain("24")});
#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "framework/localization/localization.h"
#include "framework/ui/info.h"

namespace Tesk {

class LocalizedString : public Info {
public:
    std::string _key;
    bool _useToken = false;
    std::vector<TextArg> _args;

    void SetKey(std::string key, bool useToken = false);
    void SetKey(std::string key, std::vector<TextArg> args);
    std::string typeName() const override { return "LocalizedString"; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void UpdateValue() override;

private:
    engine::Connection languageChanged_;
    engine::Connection tokenUpdated_;
};

// One line of text by key, with the values it shows.
struct TextLine {
    std::string key;
    std::vector<TextArg> args;
};

// Shows `line` on `text` (through its LocalizedString, added when missing, so it follows the
// language), or hides the text's object when `line` is null.
void ShowLine(engine::Text* text, const TextLine* line);

} // namespace Tesk
