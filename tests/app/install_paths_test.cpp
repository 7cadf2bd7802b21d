/*
 * Checks which assets folder app::findAssetsDir picks for a given executable path. The fixture
 * fills an AssetRoots with paths under a scratch folder, its tests create some of the candidate
 * folders, and the lookup returns one of them or an empty path. The last test instead uses the
 * running program and this build's default roots.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "app/install_paths.h"

namespace fs = std::filesystem;

namespace {

// An install prefix, a build tree and a source tree side by side in a scratch folder; each
// holds assets only where the case puts them.
class AssetLookup : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("spellreel-assets-" + std::to_string(::getpid()));
        // A killed run may have left this folder behind under the same process id, and its assets
        // would change what the lookup finds.
        fs::remove_all(root_);
        roots_.buildDir = root_ / "src" / "build";
        roots_.sourceAssets = root_ / "src" / "assets";
        roots_.installAssets = root_ / "usr" / "share" / "spellreel" / "assets";
        // Taken from the executable's own folder: opt/game/bin/spellreel leads to
        // opt/game/share/spellreel/assets.
        roots_.besideExe = "../share/spellreel/assets";
    }
    void TearDown() override { fs::remove_all(root_); }
    // The config subfolder is what makes a folder count as assets.
    static void makeAssets(const fs::path& dir) { fs::create_directories(dir / "config"); }

    fs::path root_;
    app::AssetRoots roots_;
};

} // namespace

TEST_F(AssetLookup, InstalledGameUsesTheFolderBesideItsExecutable) {
    const fs::path moved = root_ / "opt" / "game";
    makeAssets(moved / "share" / "spellreel" / "assets");
    makeAssets(roots_.installAssets);
    makeAssets(roots_.sourceAssets);
    EXPECT_EQ(app::findAssetsDir(moved / "bin" / "spellreel", roots_),
              moved / "share" / "spellreel" / "assets");
}

// Outside the build tree the source tree is never used: its path is only compiled in.
TEST_F(AssetLookup, FallsBackToTheInstallPrefixButNeverToTheSourceTree) {
    const fs::path exe = root_ / "elsewhere" / "bin" / "spellreel";
    makeAssets(roots_.sourceAssets);
    EXPECT_TRUE(app::findAssetsDir(exe, roots_).empty());
    makeAssets(roots_.installAssets);
    EXPECT_EQ(app::findAssetsDir(exe, roots_), roots_.installAssets);
}

TEST_F(AssetLookup, BuildTreeRunUsesTheSourceTreeEvenWithAnOlderInstall) {
    makeAssets(roots_.installAssets);
    makeAssets(roots_.sourceAssets);
    // Both folders qualify here, so the result shows their order of preference.
    EXPECT_EQ(app::findAssetsDir(roots_.buildDir / "app" / "spellreel", roots_), roots_.sourceAssets);
}

TEST_F(AssetLookup, NothingFoundIsEmptyAndAFolderWithoutConfigDoesNotCount) {
    fs::create_directories(roots_.sourceAssets);
    EXPECT_TRUE(app::findAssetsDir(root_ / "bin" / "spellreel", roots_).empty());
    // Outside the build tree there are two candidates; inside it the source assets make a third.
    EXPECT_EQ(app::assetCandidates(root_ / "bin" / "spellreel", roots_).size(), 2u);
    EXPECT_EQ(app::assetCandidates(roots_.buildDir / "app" / "spellreel", roots_).size(), 3u);
}

TEST(AssetLookupOfThisBuild, TheTestProgramFindsTheSourceAssets) {
    const fs::path found = app::findAssetsDir(app::executablePath(nullptr), app::defaultAssetRoots());
    EXPECT_TRUE(fs::exists(found / "config" / "slot_game.json")) << found;
}
