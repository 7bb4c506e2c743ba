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
#include "support/TempFolder.h"

namespace testing_support {

class TempDataFolder {
  public:
    TempDataFolder() { engine::PersistentData::SetFolder(root_.path() / "data"); }
    ~TempDataFolder() { engine::PersistentData::UseDefaultFolder(); }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& root() const { return root_.path(); }
    std::filesystem::path data() const { return root_.path() / "data"; }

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
    TempFolder root_{"pellowick-data"};
};

}  // namespace testing_support
