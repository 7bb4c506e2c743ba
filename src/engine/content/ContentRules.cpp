#include "engine/content/ContentRules.h"

#include <vector>

namespace engine::content {

namespace {
std::vector<ContentRule>& Rules() {
    static std::vector<ContentRule> rules;
    return rules;
}
}  // namespace

bool AddContentRule(ContentRule rule) {
    Rules().push_back(rule);
    return true;
}

void CheckContentRules(const Json& document, FileProblems& problems) {
    for (ContentRule rule : Rules()) rule(document, problems);
}

}  // namespace engine::content
