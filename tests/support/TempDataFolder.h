#pragma once
// A fresh persistent-data folder for one test, removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/PersistentData.h"

namespace testing_support {

class TempDataFolder {
  public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellowick-services-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
        engine::PersistentData::SetFolder(root_ / "data");
    }
    ~TempDataFolder() {
        engine::PersistentData::UseDefaultFolder();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path data() const { return root_ / "data"; }

    std::string Read(const std::string& name) const {
        std::ifstream in(data() / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> Lines(const std::string& name) const {
        std::vector<std::string> lines;
        std::istringstream in(Read(name));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    void Write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(data());
        std::ofstream(data() / name, std::ios::binary) << text;
    }

  private:
    std::filesystem::path root_;
};

}  // namespace testing_support
