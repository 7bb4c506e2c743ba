#include "game/ui/ServiceSettings.h"

#include <algorithm>

namespace game {

ServiceSettings& ServiceSettings::Current() {
    static ServiceSettings settings;
    return settings;
}

bool ServiceSettings::IsValidEventToken(std::string_view token) {
    auto alphanumeric = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    return token.size() == 6 && std::all_of(token.begin(), token.end(), alphanumeric);
}

}  // namespace game
