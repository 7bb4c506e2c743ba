#pragma once
// The problems found in one content file. Each is logged at once as one error line:
//   "<file>: object '<object>', field '<field>': <message>"
// (the object or field part is left out where the problem has none).
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::content {

class FileProblems {
  public:
    explicit FileProblems(std::string file) : file_(std::move(file)) {}

    void Add(std::string_view object, std::string_view field, std::string_view message);
    void Add(std::string_view message) { Add({}, {}, message); }

    size_t count() const { return count_; }
    const std::string& file() const { return file_; }

  private:
    std::string file_;
    size_t count_ = 0;
};

}  // namespace engine::content
