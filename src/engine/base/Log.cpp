#include "engine/base/Log.h"

#include <cstdio>

namespace engine {

namespace {
void DefaultSink(LogLevel level, std::string_view line) {
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(line.size()), line.data());
}
Log::Sink& CurrentSink() {
    static Log::Sink sink = DefaultSink;
    return sink;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view line) {
    CurrentSink()(level, line);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink old = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return old;
}

}  // namespace engine
