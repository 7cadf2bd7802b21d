#include "app/install_paths.h"

#include <system_error>

namespace app {

namespace fs = std::filesystem;

AssetRoots defaultAssetRoots() {
    return {SPELLREEL_BUILD_DIR, SPELLREEL_SOURCE_ASSETS_DIR, SPELLREEL_INSTALL_ASSETS_DIR,
            SPELLREEL_ASSETS_BESIDE_EXE};
}

namespace {

// Symbolic links resolved where the path exists, so a build tree reached through a link still
// counts as the build tree.
fs::path resolved(const fs::path& p) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : r;
}

bool isInside(const fs::path& file, const fs::path& dir) {
    if (dir.empty()) return false;
    const fs::path rel = resolved(file).lexically_relative(resolved(dir));
    return !rel.empty() && *rel.begin() != "..";
}

} // namespace

std::vector<fs::path> assetCandidates(const fs::path& exe, const AssetRoots& roots) {
    const fs::path beside = (exe.parent_path() / roots.besideExe).lexically_normal();
    if (isInside(exe, roots.buildDir)) return {roots.sourceAssets, beside, roots.installAssets};
    // Never the source tree: a copy run elsewhere must not read a developer's files by a path
    // compiled into it.
    return {beside, roots.installAssets};
}

fs::path findAssetsDir(const fs::path& exe, const AssetRoots& roots) {
    for (const fs::path& dir : assetCandidates(exe, roots)) {
        std::error_code ec;
        if (!dir.empty() && fs::is_directory(dir / "config", ec)) return dir;
    }
    return {};
}

fs::path executablePath(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self;
    return fs::absolute(argv0 ? argv0 : "", ec);
}

} // namespace app
