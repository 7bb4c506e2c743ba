#pragma once
// Collects log lines while alive; tests compare exact texts.
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testing_support {

struct LogLine {
    engine::LogLevel level;
    std::string text;
};

class LogCapture {
  public:
    LogCapture() {
        old_ = engine::Log::SetSink([this](engine::LogLevel l, std::string_view t) {
            lines.push_back({l, std::string(t)});
        });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(old_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Has(engine::LogLevel level, const std::string& text) const {
        for (const auto& l : lines)
            if (l.level == level && l.text == text) return true;
        return false;
    }
    bool HasError(const std::string& text) const { return Has(engine::LogLevel::Error, text); }
    bool HasWarning(const std::string& text) const { return Has(engine::LogLevel::Warning, text); }
    bool HasInfo(const std::string& text) const { return Has(engine::LogLevel::Info, text); }
    size_t Count(engine::LogLevel level) const {
        size_t n = 0;
        for (const auto& l : lines) n += l.level == level;
        return n;
    }

    std::vector<LogLine> lines;

  private:
    engine::Log::Sink old_;
};

}  // namespace testing_support
