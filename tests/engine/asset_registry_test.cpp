// The registry behind sprites, clips and skeleton models: handles with a generation, entries
// replaced by name, lazy parts made once, one set of registries per engine.
#include <gtest/gtest.h>

#include "engine/animation/skeleton_model.h"
#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/core/engine.h"

using namespace engine;

namespace {

template <class Data> Data named(const std::string& name) {
    Data d;
    d.name = name;
    return d;
}

SpriteData sprite(const std::string& name, int width, int height = 1) {
    SpriteData d = named<SpriteData>(name);
    d.width = width;
    d.height = height;
    return d;
}

template <class Data> class AssetRegistryTest : public testing::Test {};
using AssetKinds = testing::Types<SpriteData, AudioClipData, SkeletonModelData>;
TYPED_TEST_SUITE(AssetRegistryTest, AssetKinds);

// After a clear a handle reports nothing, even once a new entry has taken its slot; it never
// silently names the newcomer.
TYPED_TEST(AssetRegistryTest, HandlesFromBeforeAClearReportInvalid) {
    AssetRegistry<TypeParam> r;
    auto a = r.add(named<TypeParam>("a"));
    auto b = r.add(named<TypeParam>("b"));
    EXPECT_EQ(r.nameOf(a), "a");
    EXPECT_EQ(r.find("b"), b);
    r.clear();
    auto c = r.add(named<TypeParam>("c"));
    auto a2 = r.add(named<TypeParam>("a"));
    EXPECT_TRUE(c.index() == a.index() || a2.index() == a.index()); // the slots are reused
    for (auto old : {a, b}) {
        EXPECT_TRUE(old.valid());      // still names an entry as far as it knows...
        EXPECT_FALSE(r.contains(old)); // ...but the registry says it is gone
        EXPECT_EQ(r.get(old), nullptr);
        EXPECT_EQ(r.share(old), nullptr);
        EXPECT_EQ(r.prepared(old), nullptr);
        EXPECT_EQ(r.nameOf(old), "");
    }
    EXPECT_NE(a2, a);
    EXPECT_EQ(r.nameOf(a2), "a");
    EXPECT_FALSE(r.find("b").valid());
    EXPECT_EQ(r.size(), 2u);
    EXPECT_EQ(r.names(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(r.get(AssetHandle<TypeParam>{}), nullptr);
}

// Adding under a taken name replaces the entry in place: the handle stays, holders of the old
// entry keep it.
TEST(AssetRegistry, ReplacingKeepsTheHandleAndSharedHoldersKeepTheOldEntry) {
    SpriteRegistry r;
    const auto before = r.revision();
    Sprite s = r.add(sprite("hero", 1));
    auto held = r.share(s);
    EXPECT_EQ(r.add(sprite("hero", 2)), s);
    EXPECT_EQ(r.get(s)->width, 2);
    EXPECT_EQ(r.get(s)->version, 1u);
    EXPECT_EQ(held->width, 1);
    EXPECT_EQ(r.size(), 1u);
    EXPECT_NE(r.revision(), before);
    r.clear();
    EXPECT_EQ(held->width, 1);
}

TEST(AssetRegistry, LazyPartsAreMadeOnceWhenFirstAskedFor) {
    SpriteRegistry r;
    int paints = 0;
    SpriteData d = sprite("lazy", 1);
    d.paint = [&paints] {
        ++paints;
        return std::make_shared<const std::vector<std::uint8_t>>(4, std::uint8_t(9));
    };
    Sprite s = r.add(std::move(d));
    EXPECT_FALSE(r.get(s)->pixels);
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(r.prepared(s)->pixels->at(0), 9);
    r.prepared(s);
    EXPECT_EQ(paints, 1);
}

// Each engine owns its registries: a name registered in one is unknown to the other.
TEST(AssetRegistry, EachEngineHasItsOwn) {
    Engine a, b;
    a.sprites().add(named<SpriteData>("only-in-a"));
    a.clips().add(named<AudioClipData>("only-in-a"));
    a.skeletons().add(named<SkeletonModelData>("only-in-a"));
    EXPECT_TRUE(a.sprites().find("only-in-a"));
    EXPECT_FALSE(b.sprites().find("only-in-a"));
    EXPECT_FALSE(b.clips().find("only-in-a"));
    EXPECT_FALSE(b.skeletons().find("only-in-a"));
}

} // namespace
