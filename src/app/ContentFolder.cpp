/*
 * Finds the content folder by trying fixed places around the executable in order, taking the first
 * that holds a build.json file.
 */
#include "app/ContentFolder.h"

#include <system_error>

namespace app {

namespace fs = std::filesystem;

namespace {

bool HoldsContent(const fs::path& folder) {
    // With the error code, a missing or unreadable folder gives false instead of throwing.
    std::error_code error;
    return fs::is_regular_file(folder / "build.json", error);
}

}  // namespace

std::string FindContentFolder(const fs::path& executableDir) {
    if (executableDir.empty()) return {};
    if (HoldsContent(executableDir / "content")) return (executableDir / "content").string();
    const fs::path installed = executableDir.parent_path() / "share" / "pellowick" / "content";
    if (HoldsContent(installed)) return installed.string();
    // From /a/b this tries /a/b/content, then /a/content, and stops at the root, which has no
    // relative part.
    for (fs::path dir = executableDir; dir.has_relative_path(); dir = dir.parent_path())
        if (HoldsContent(dir / "content")) return (dir / "content").string();
    return {};
}

std::string DefaultContentFolder() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : FindContentFolder(exe.parent_path());
}

}  // namespace app
