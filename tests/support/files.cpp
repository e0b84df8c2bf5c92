// SPDX-License-Identifier: MIT
// Test support: scratch directories and file times on each platform.
#include "files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace tessel_test {

namespace fs = std::filesystem;

std::string makeTempDir(const char* prefix) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return std::string();
    std::random_device seed;
    std::mt19937 draw(seed());
    // A name already taken makes create_directory return false, so another random suffix is drawn.
    // After 100 such misses the result is empty.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path dir = base / (std::string(prefix) + std::to_string(draw() % 1000000000u));
        if (fs::create_directory(dir, ec)) {
            // canonical resolves links in the temporary path, and make_preferred writes its
            // separators the platform's way.
            fs::path real = fs::canonical(dir, ec);
            return ec ? std::string() : real.make_preferred().string();
        }
    }
    return std::string();
}

namespace {

// clearByEntering(name): removes the directory name, relative to the current
// directory, by entering it and removing its entries by their own names.
void clearByEntering(const fs::path& name) {
    std::error_code ec;
    fs::current_path(name, ec);
    // If the directory cannot be entered, nothing is removed and the caller's directory stays
    // current.
    if (ec) return;
    // Names are gathered before anything is removed, so the iterator never sees its directory
    // change. Only bare file names are kept, which stay short however deep the tree goes.
    std::vector<fs::path> dirs;
    std::vector<fs::path> others;
    for (auto it = fs::directory_iterator(".", ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        // A link to a directory counts as an other entry, so the link is removed and its target is
        // never entered.
        const bool dir = it->is_directory(ec) && !it->is_symlink(ec);
        (dir ? dirs : others).push_back(it->path().filename());
    }
    for (const fs::path& other : others) {
        // Adding write permission first lets read-only files be removed. Errors are ignored and
        // the next entry is tried.
        fs::permissions(other, fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove(other, ec);
    }
    for (const fs::path& dir : dirs)
        clearByEntering(dir);
    // Back in the parent, the emptied directory is made writable and removed by its own name, so
    // the current directory ends where it started.
    fs::current_path("..", ec);
    fs::permissions(name, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove(name, ec);
}

}  // namespace

void removeTree(const std::string& path) {
    std::error_code ec;
    // Read-only entries must become writable again to be removed.
    for (auto it = fs::recursive_directory_iterator(path, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Links are skipped because fs::permissions follows them and would change their targets.
        if (!it->is_symlink())
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    // remove_all is the quick path. The entering walk below runs only when something is left, such
    // as entries whose full paths are too long.
    fs::remove_all(path, ec);
    if (!fs::exists(path, ec)) return;
    // The walk moves the current directory through the tree, so it is saved here and restored
    // afterwards.
    const fs::path saved = fs::current_path(ec);
    fs::current_path(fs::path(path).parent_path(), ec);
    if (!ec) clearByEntering(fs::path(path).filename());
    fs::current_path(saved, ec);
}

bool setWriteTime(const std::string& path, long long seconds) {
#ifdef _WIN32
    // FILETIME counts 100-nanosecond units from 1601-01-01.
    const unsigned long long ticks = (static_cast<unsigned long long>(seconds) + 11644473600ULL) *
                                     10000000ULL;
    FILETIME stamp;
    // For seconds 0 the ticks are 116444736000000000, split into their low and high 32 bits.
    stamp.dwLowDateTime = static_cast<DWORD>(ticks);
    stamp.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    // FILE_FLAG_BACKUP_SEMANTICS lets CreateFileA open a directory as well as a file.
    const HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    // Null creation and access times leave those unchanged, so only the last-write time is set.
    const bool done = SetFileTime(h, nullptr, nullptr, &stamp) != 0;
    CloseHandle(h);
    return done;
#else
    struct timespec times[2];
    times[0].tv_sec = static_cast<time_t>(seconds);
    times[0].tv_nsec = 0;
    // Access and modification times get the same moment, and flag 0 follows a link to its target.
    times[1] = times[0];
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
#endif
}

bool fileFacts(const std::string& path, unsigned long long& size, long long& seconds) {
#ifdef _WIN32
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
    size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    const unsigned long long ticks =
        (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
        data.ftLastWriteTime.dwLowDateTime;
    // This reverses setWriteTime: ticks of 116444736000000000 give 0, and the division drops any
    // fraction of a second.
    seconds = static_cast<long long>(ticks / 10000000ULL) - 11644473600LL;
    return true;
#else
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return false;
    size = static_cast<unsigned long long>(st.st_size);
    seconds = static_cast<long long>(st.st_mtime);
    return true;
#endif
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    // The stream opens in text mode, so on Windows "\r\n" reads as "\n".
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tessel_test
