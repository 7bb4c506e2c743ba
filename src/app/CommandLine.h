#pragma once
// The command line, read into plain values: main.cpp acts on them without seeing the parser.
#include <optional>
#include <string>

#include "app/HeadlessRun.h"

namespace app {

enum class Command { Play, Run, Validate, SaveDecode, SaveEncode };

struct CommandLine {
    Command command = Command::Play;  // also when no subcommand is given
    std::string dataDir;
    HeadlessOptions headless;  // play and run (play runs headless with them where there is no display)
    bool framesGiven = false;  // --frames was on the command line
    std::string screenshotPath;
    double screenshotAt = 0.0;
    bool playAutoplay = false;
    std::string shotsFolder;
    bool zapAHuman = false;
    int windowWidth = 0, windowHeight = 0;  // 0: none given
    std::string validatePath;
    bool coverage = false;
    std::string saveFile, jsonFile;
};

// The parsed command line, or the exit code when parsing ends the program (help, a bad option).
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);

}  // namespace app
