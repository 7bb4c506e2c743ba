#pragma once
// `pellowick save decode FILE` and `pellowick save encode JSON FILE`: the save file as JSON and back.
// Each returns the process exit code: 0, or 1 after one error line.
#include <string>

namespace app {

// Prints the save file's record as JSON on stdout.
int SaveDecodeCommand(const std::string& file);
// Writes the record of a JSON file (as decode prints it) to outFile, replacing it safely.
int SaveEncodeCommand(const std::string& jsonFile, const std::string& outFile);

}  // namespace app
