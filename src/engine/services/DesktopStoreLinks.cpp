#include "engine/services/DesktopStoreLinks.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/base/Log.h"

extern char** environ;

namespace engine {

DesktopStoreLinks::~DesktopStoreLinks() {
    ReapFinished();
}

void DesktopStoreLinks::Open(const std::string& link, std::string_view identifier) {
    opened_.push_back(link);
    if (!launcher_.empty()) Launch(std::string(webPagePrefix) + std::string(identifier));
}

void DesktopStoreLinks::Launch(const std::string& url) {
    ReapFinished();
    std::string program = launcher_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); error != 0) {
        Log::Error("cannot start {} to open {}: {}", program, url, std::strerror(error));
        return;
    }
    running_.push_back(pid);
}

// Collects launchers that have ended, so none is left as a zombie; never blocks.
void DesktopStoreLinks::ReapFinished() {
    std::erase_if(running_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
