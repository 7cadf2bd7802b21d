// A preload library that makes a process behave, for the files of one folder, as if the power
// could go at any moment: what is written reaches the disk only when it is synced. Used by
// scripts/crash-test --power-loss: killing the process then loses exactly what a power cut
// would (a real kill keeps the page cache, which has every write).
//
//   SPELLREEL_UNSYNCED_DIR=/abs/folder LD_PRELOAD=libspellreel_unsynced_writes.so program
//
// In that folder: bytes written to a file are held in memory until fsync/fdatasync of that
// file writes them for real (a file closed unsynced never gets them); a rename is held until
// the folder itself is synced, then done, in order. Reading, removing and everything outside
// the folder go straight through. Two switches, to show what the game would lose without its
// syncs: SPELLREEL_UNSYNCED_IGNORE=file (or folder) makes those syncs do nothing, and
// SPELLREEL_UNSYNCED_FAIL=1 makes every sync in the folder fail with EIO (a dying disk).
//
// Enough for the game's own file work (sequential writes to new files); not a file system.
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

template <class F> F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

struct State {
    std::mutex m;
    std::string folder; // with a trailing '/'
    bool ignoreFileSync = false, ignoreFolderSync = false, failSync = false;
    std::map<int, std::string> pending;                       // file fd → bytes not yet synced
    std::map<int, bool> folders;                              // fds open on the folder itself
    std::vector<std::pair<std::string, std::string>> renames; // not yet made durable
};

State& state() {
    static State* s = [] {
        auto* st = new State; // never destroyed: calls may come during exit
        if (const char* d = std::getenv("SPELLREEL_UNSYNCED_DIR"); d && *d) {
            st->folder = d;
            while (st->folder.size() > 1 && st->folder.back() == '/')
                st->folder.pop_back();
            st->folder += '/';
        }
        if (const char* i = std::getenv("SPELLREEL_UNSYNCED_IGNORE")) {
            st->ignoreFileSync = std::strcmp(i, "file") == 0;
            st->ignoreFolderSync = std::strcmp(i, "folder") == 0;
        }
        if (const char* f = std::getenv("SPELLREEL_UNSYNCED_FAIL")) st->failSync = *f && *f != '0';
        return st;
    }();
    return *s;
}

std::string absolute(const char* path) {
    if (!path) return {};
    if (path[0] == '/') return path;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return path;
    return std::string(cwd) + "/" + path;
}

bool insideFolder(const std::string& path) {
    const auto& f = state().folder;
    return !f.empty() && path.compare(0, f.size(), f) == 0 && path.find('/', f.size()) == std::string::npos;
}

bool isFolder(const std::string& path) {
    const auto& f = state().folder;
    return !f.empty() && (path + "/" == f || path == f);
}

void track(int fd, const std::string& path, int flags) {
    if (fd < 0) return;
    State& s = state();
    std::lock_guard lock(s.m);
    if (isFolder(path))
        s.folders[fd] = true;
    else if (insideFolder(path) && (flags & (O_WRONLY | O_RDWR)))
        s.pending[fd] = std::string();
}

int openTracked(const char* name, const char* path, int flags, mode_t mode) {
    static auto realOpen = real<int (*)(const char*, int, ...)>(name);
    const int fd = realOpen(path, flags, mode);
    track(fd, absolute(path), flags);
    return fd;
}

mode_t modeOf(int flags, va_list& args) {
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

int syncFile(int fd, int (*realSync)(int)) {
    State& s = state();
    std::unique_lock lock(s.m);
    if (s.folders.count(fd)) {
        if (s.failSync) {
            errno = EIO;
            return -1;
        }
        if (!s.ignoreFolderSync) {
            static auto realRename = real<int (*)(const char*, const char*)>("rename");
            for (auto& [from, to] : s.renames)
                realRename(from.c_str(), to.c_str());
            s.renames.clear();
        }
        lock.unlock();
        return realSync(fd);
    }
    auto it = s.pending.find(fd);
    if (it == s.pending.end()) {
        lock.unlock();
        return realSync(fd);
    }
    if (s.failSync) {
        errno = EIO;
        return -1;
    }
    if (s.ignoreFileSync) return 0;
    static auto realWrite = real<ssize_t (*)(int, const void*, size_t)>("write");
    const std::string bytes = std::move(it->second);
    it->second.clear();
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = realWrite(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        done += size_t(n);
    }
    lock.unlock();
    return realSync(fd);
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openTracked("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openTracked("open64", path, flags, mode);
}

int mkstemp(char* templ) {
    static auto realMkstemp = real<int (*)(char*)>("mkstemp");
    const int fd = realMkstemp(templ);
    track(fd, absolute(templ), O_RDWR);
    return fd;
}

int mkstemp64(char* templ) {
    return mkstemp(templ);
}

ssize_t write(int fd, const void* buf, size_t n) {
    static auto realWrite = real<ssize_t (*)(int, const void*, size_t)>("write");
    State& s = state();
    {
        std::lock_guard lock(s.m);
        if (auto it = s.pending.find(fd); it != s.pending.end()) {
            it->second.append(static_cast<const char*>(buf), n);
            return static_cast<ssize_t>(n);
        }
    }
    return realWrite(fd, buf, n);
}

int fsync(int fd) {
    static auto realFsync = real<int (*)(int)>("fsync");
    return syncFile(fd, realFsync);
}

int fdatasync(int fd) {
    static auto realFdatasync = real<int (*)(int)>("fdatasync");
    return syncFile(fd, realFdatasync);
}

int close(int fd) {
    static auto realClose = real<int (*)(int)>("close");
    {
        State& s = state();
        std::lock_guard lock(s.m);
        s.pending.erase(fd); // bytes never synced never reach the disk
        s.folders.erase(fd);
    }
    return realClose(fd);
}

int rename(const char* from, const char* to) {
    static auto realRename = real<int (*)(const char*, const char*)>("rename");
    const std::string a = absolute(from), b = absolute(to);
    if (insideFolder(a) && insideFolder(b)) {
        State& s = state();
        struct stat st {};
        if (::stat(a.c_str(), &st) != 0) return -1; // as the real one would fail
        std::lock_guard lock(s.m);
        s.renames.emplace_back(a, b);
        return 0;
    }
    return realRename(from, to);
}

} // extern "C"
