// Emscripten's C library declares posix_spawnp but has none: a page starts no programs. The
// desktop store links, linked in as the recording default, only call it with a launcher, which
// the web build never gives them (it installs WebStoreLinks).
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
