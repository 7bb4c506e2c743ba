#include "engine/base/FileIO.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

std::string LastError() {
    return std::error_code(errno, std::generic_category()).message();
}

// Closes the descriptor on every path out.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, so a failing close (a late write error) can be reported.
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename itself survive a power cut. Best effort: the data is already safe.
void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
}

// "<path>.tmp-<pid>-<n>-<clock>": unique among the writers of one folder, and never reused by
// this process.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    const auto clock = std::chrono::steady_clock::now().time_since_epoch().count();
    std::filesystem::path temp = path;
    temp += fmt::format(".tmp-{}-{}-{:x}", ::getpid(), counter.fetch_add(1),
                        static_cast<unsigned long long>(clock));
    return temp;
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path temp;
    int raw = -1;
    // O_EXCL with O_NOFOLLOW: a file or symlink planted under the name is never written through.
    for (int attempt = 0; attempt < 16 && raw < 0; ++attempt) {
        temp = TemporaryName(path);
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (raw < 0 && errno != EEXIST) break;
    }
    FileDescriptor fd(raw);
    if (!fd.valid()) {
        Log::Error("cannot write {}: cannot create {}: {}", path.string(), temp.string(), LastError());
        return false;
    }
    if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0 || !fd.Close() ||
        ::rename(temp.c_str(), path.c_str()) != 0) {
        std::string reason = LastError();
        ::unlink(temp.c_str());
        Log::Error("cannot write {}: {}", path.string(), reason);
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

int RemoveStaleTemporaries(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const std::string prefix = path.filename().string() + ".tmp-";
    std::error_code ec;
    std::vector<fs::path> stale;
    for (const auto& entry :
         fs::directory_iterator(path.parent_path().empty() ? "." : path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        // "<name>.tmp-<pid>-...": a writer that still runs may be about to rename its file.
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (end == name.c_str() + prefix.size() || *end != '-' || pid <= 0) continue;
        if (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        stale.push_back(entry.path());
    }
    int removed = 0;
    for (const fs::path& p : stale) removed += fs::remove(p, ec) ? 1 : 0;
    return removed;
}

FileContents TryReadFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileContents out;
    // Non-blocking, so opening a pipe returns at once; it is refused below as not a regular file.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.valid()) {
        out.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
        out.reason = LastError();
        return out;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        out.reason = LastError();
        return out;
    }
    if (S_ISDIR(info.st_mode)) {
        out.reason = std::error_code(EISDIR, std::generic_category()).message();
        return out;
    }
    if (!S_ISREG(info.st_mode)) {
        out.status = ReadStatus::Refused;
        out.reason = "not a regular file";
        return out;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        out.status = ReadStatus::Refused;
        out.reason = fmt::format("{} bytes, more than the {} a file may have", info.st_size, maxBytes);
        return out;
    }
    out.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 14];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n > 0) {
            // The file may grow while it is read; the bound holds all the same.
            if (out.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
                out.bytes.clear();
                out.status = ReadStatus::Refused;
                out.reason = fmt::format("more than the {} bytes a file may have", maxBytes);
                return out;
            }
            out.bytes.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            out.status = ReadStatus::Ok;
            return out;
        } else if (errno != EINTR) {
            out.bytes.clear();
            out.reason = LastError();
            return out;
        }
    }
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileContents contents = TryReadFile(path, maxBytes);
    if (contents.status == ReadStatus::Ok) return std::move(contents.bytes);
    Log::Error("cannot read {}: {}", path.string(), contents.reason);
    return std::nullopt;
}

}  // namespace engine
