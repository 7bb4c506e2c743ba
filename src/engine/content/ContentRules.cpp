#include "engine/content/ContentRules.h"

namespace engine::content {

namespace {
std::vector<ContentRule>& rules() {
    static std::vector<ContentRule> r;
    return r;
}
}  // namespace

bool ContentRules::Add(ContentRule rule) {
    rules().push_back(rule);
    return true;
}

void ContentRules::RunAll(const ContentObjects& objects, ContentCheck& check) {
    for (ContentRule rule : rules()) rule(objects, check);
}

}  // namespace engine::content
