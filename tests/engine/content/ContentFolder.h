#pragma once
// A throw-away content folder for one test: write files, point the content root at it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Content.h"

namespace content_test {

class ContentFolder {
  public:
    ContentFolder() {
        static int serial = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("pellowick-content-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(root_);
        engine::Content::SetRoot(root_);
    }
    ~ContentFolder() {
        engine::Content::SetRoot({});
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    void Write(const std::string& path, const std::string& text) const {
        const std::filesystem::path full = root_ / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full) << text;
    }
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
};

}  // namespace content_test
