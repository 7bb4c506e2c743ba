#pragma once
// What an authoring rule reports about one content file, in the loader's one-line form:
//   "<file>: object '<object>', field '<Type.field>': <message>"
// A problem refuses the content (`pellowick validate` fails); a warning only tells the author.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
class Component;
}

namespace engine::content {

class ContentCheck {
  public:
    explicit ContentCheck(std::string file) : file_(std::move(file)) {}

    // `field` is the field's name as the class declares it; the line prefixes the type.
    void Problem(const Component& component, std::string_view field, std::string_view message);
    void Warning(const Component& component, std::string_view field, std::string_view message);

    size_t problems() const { return problems_; }
    size_t warnings() const { return warnings_; }
    const std::string& file() const { return file_; }

  private:
    std::string Line(const Component& component, std::string_view field, std::string_view message) const;

    std::string file_;
    size_t problems_ = 0;
    size_t warnings_ = 0;
};

}  // namespace engine::content
