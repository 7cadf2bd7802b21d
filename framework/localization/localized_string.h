// Shows the text of its key in the current language in the text on its object, and follows
// language changes (and token changes when it shows tokens). An empty key leaves the text as
// it is; a key without entry logs the error and leaves it too.
//
//   label->gameObject().addComponent<Tesk::LocalizedString>()->SetKey("options_title");
#pragma once

#include <string>

#include "engine/core/signal.h"
#include "framework/ui/info.h"

namespace Tesk {

class LocalizedString : public Info {
public:
    std::string _key;
    bool _useToken = false;

    void SetKey(std::string key, bool useToken = false);
    std::string typeName() const override { return "LocalizedString"; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void UpdateValue() override;

private:
    engine::Connection languageChanged_;
    engine::Connection tokenUpdated_;
};

} // namespace Tesk
