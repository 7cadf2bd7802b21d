// Developer buttons. The count-down ones act only on the click that takes `click` from 1 to
// 0 (the eighth with the default) and colour their image to say so; later clicks do nothing.
#pragma once

#include "engine/core/math.h"
#include "framework/ui/button_handler.h"

class CountDownButton : public Tesk::ButtonHandler {
public:
    int click = 8;
    std::string typeName() const override { return "CountDownButton"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void OnClick() override;
    virtual void Act() = 0;
    virtual engine::Color doneColor() const = 0;
};

// Deletes every stored preference, then resets the saves to their start values.
class DeleteSaves_Button : public CountDownButton {
public:
    std::string typeName() const override { return "DeleteSaves_Button"; }

protected:
    void Act() override;
    engine::Color doneColor() const override { return {1, 0, 0, 1}; }
};

// Resets the saves, then marks the device as the release build (from the next start).
class SetRelease_Button : public CountDownButton {
public:
    std::string typeName() const override { return "SetRelease_Button"; }

protected:
    void Act() override;
    engine::Color doneColor() const override { return {1, 235.f / 255.f, 4.f / 255.f, 1}; }
};

// Switches ads off in the saves.
class SkipAds_Button : public CountDownButton {
public:
    std::string typeName() const override { return "SkipAds_Button"; }

protected:
    void Act() override;
    engine::Color doneColor() const override { return {0, 1, 0, 1}; }
};

class TestAnalytics_Button : public Tesk::ButtonHandler {
public:
    enum class TestType { Event = 0, Counter = 1 };
    TestType _testType = TestType::Event;
    std::string typeName() const override { return "TestAnalytics_Button"; }

protected:
    void OnClick() override;
};

// Adds 1 to the saved "test" and commits.
class IncreaseTestCount_Button : public Tesk::ButtonHandler {
public:
    std::string typeName() const override { return "IncreaseTestCount_Button"; }

protected:
    void OnClick() override;
};
