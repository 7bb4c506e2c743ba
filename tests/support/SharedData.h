#pragma once
// The project's shared folder beside the repository (../shared): the reference save files
// written by the .NET formatter and the tool that writes more. A clone without it still runs
// every other test; those that need it skip, saying so.
#include <filesystem>

namespace testing_support {

inline std::filesystem::path SharedDir() {
    return PELLOWICK_SHARED_DIR;
}

inline bool HasSharedDir() {
    std::error_code error;
    return std::filesystem::is_directory(SharedDir() / "testdata", error);
}

}  // namespace testing_support

// Skips the current test when ../shared is missing.
#define SKIP_WITHOUT_SHARED_DIR()                                                                     \
    do {                                                                                              \
        if (!testing_support::HasSharedDir())                                                         \
            GTEST_SKIP() << "needs the reference files in " << testing_support::SharedDir().string()  \
                         << " (the project's shared folder beside the repository), which is missing"; \
    } while (0)
