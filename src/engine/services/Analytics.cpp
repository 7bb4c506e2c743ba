#include "engine/services/Analytics.h"

#include "engine/services/FileAnalytics.h"
#include "engine/services/ServiceSlot.h"

namespace engine {

namespace {
using Slot = ServiceSlot<Analytics, FileAnalytics>;
}

Analytics& Analytics::Get() {
    return Slot::Get();
}
std::unique_ptr<Analytics> Analytics::Set(std::unique_ptr<Analytics> analytics) {
    return Slot::Set(std::move(analytics));
}

std::string_view ToString(Analytics::BackEnd backEnd) {
    switch (backEnd) {
        case Analytics::BackEnd::App:
            return "app";
        case Analytics::BackEnd::Gameplay:
            return "gameplay";
    }
    return "?";
}

std::string_view ToString(Analytics::LevelStatus status) {
    switch (status) {
        case Analytics::LevelStatus::Start:
            return "start";
        case Analytics::LevelStatus::Fail:
            return "fail";
        case Analytics::LevelStatus::Complete:
            return "complete";
    }
    return "?";
}

}  // namespace engine
