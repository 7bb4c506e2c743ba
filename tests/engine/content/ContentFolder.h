#pragma once
// A throw-away content folder for one test: write files, point the content root at it.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Content.h"
#include "support/TempFolder.h"

namespace content_test {

// A folder of its own (mkdtemp): a leftover folder of the same name would add files to check.
class ContentFolder {
  public:
    ContentFolder() : folder_("pellowick-content") { engine::Content::SetRoot(folder_.path()); }
    ~ContentFolder() { engine::Content::SetRoot({}); }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    void Write(const std::string& path, const std::string& text) const {
        const std::filesystem::path full = folder_.path() / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full) << text;
    }
    const std::filesystem::path& root() const { return folder_.path(); }

  private:
    testing_support::TempFolder folder_;
};

}  // namespace content_test
