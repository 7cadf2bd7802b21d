// Developer readout of two saved values, live: "ads" as a green (on) or red (off) mark, and
// the test counter as a text.
#pragma once

#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/info.h"

class SavesCheck_Info : public Tesk::Info {
public:
    engine::Handle<engine::Image> _adsCheck;
    engine::Handle<engine::Text> _testCountValue;
    // The counter's text with "{0}" for the value; the lead's text table may replace it.
    std::string _counterFormat = "Counter = {0}";

    std::string typeName() const override { return "SavesCheck_Info"; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void UpdateValue() override;

private:
    engine::Connection ads_, test_;
};
