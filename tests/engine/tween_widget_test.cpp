/*
 * Runs three widget tweens for 40 frames at time scale 0, then 40 more at scale 1, to tell a
 * real-time tween from scaled ones. It ends by destroying a widget under a running tween.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/tweens/widget_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

using namespace engine;

TEST(WidgetTweens, ColourAlphaAndSliderValueReachTheirEndsAndDieWithTheWidget) {
    Engine e;
    auto* img = e.createObject("Img")->addComponent<Image>();
    auto* txt = e.createObject("Txt")->addComponent<Text>("hi");
    auto* slider = e.createObject("Slider")->addComponent<Slider>();
    slider->setRange(0, 10);
    int changes = 0;
    slider->valueChanged.add([&](float) { ++changes; });

    tweenColor(e.tweens(), *img, Color{0.2f, 0.4f, 0.6f, 1}, 0.5f).realTime();
    tweenAlpha(e.tweens(), *txt, 0.25f, 0.5f);
    tweenValue(e.tweens(), *slider, 7.5f, 0.5f);
    e.setTimeScale(0); // only the real-time one moves
    // 40 frames of 1/60 s make about 0.67 s, enough to finish a 0.5 s tween whose clock is
    // running.
    for (int i = 0; i < 40; ++i)
        e.frame(1.f / 60.f);
    EXPECT_EQ(img->color(), (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(txt->alpha(), 1.f);
    EXPECT_EQ(slider->value(), 0.f);

    e.setTimeScale(1);
    for (int i = 0; i < 40; ++i)
        e.frame(1.f / 60.f);
    EXPECT_EQ(txt->alpha(), 0.25f);
    EXPECT_EQ(txt->color().r, 1.f); // a fade leaves the colour alone
    EXPECT_EQ(slider->value(), 7.5f);
    // Several changes show that the slider passes through values between 0 and 7.5 instead of
    // jumping.
    EXPECT_GT(changes, 5);

    // A tween on a widget that goes away stops with it.
    tweenAlpha(e.tweens(), *img, 0.f, 1.f);
    e.frame(1.f / 60.f);
    img->gameObject().destroyNow();
    e.frame(1.f / 60.f);
    EXPECT_EQ(e.tweens().activeCount(), 0u);
}
