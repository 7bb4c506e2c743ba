#include "engine/content/ContentCheck.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::content {

std::string ContentCheck::Line(const Component& component, std::string_view field,
                               std::string_view message) const {
    if (field.empty())
        return fmt::format("{}: object '{}', component '{}': {}", file_, component.gameObject().name(),
                           component.TypeName(), message);
    return fmt::format("{}: object '{}', field '{}.{}': {}", file_, component.gameObject().name(),
                       component.TypeName(), field, message);
}

void ContentCheck::Problem(const Component& component, std::string_view field, std::string_view message) {
    ++problems_;
    Log::Error("{}", Line(component, field, message));
}

void ContentCheck::Warning(const Component& component, std::string_view field, std::string_view message) {
    ++warnings_;
    Log::Warning("{}", Line(component, field, message));
}

}  // namespace engine::content
