// Keys 1–9 press the first to ninth card on screen (the active children of this object, in
// order), as a click on it would: only a card a pointer could press now, so nothing under the
// options panel. Not in a battle with developer keys, whose 1–4 add reels.
#pragma once

#include "engine/core/component.h"

namespace content {

class CardKeys : public engine::Component {
public:
    std::string typeName() const override { return "CardKeys"; }

protected:
    void update() override;
};

} // namespace content
