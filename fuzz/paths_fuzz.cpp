// SPDX-License-Identifier: MIT
// libFuzzer target: feeds arbitrary texts with both separators through the
// path functions (nativePathName, mergePath, splitPath, expandDir, isDir)
// on a small fixture tree, with PATHSEP unset, "/", "\" and odd values, and
// checks that every call leaves the process in the directory it started in
// and that converted texts hold only the native separator.
//
// Input: a PATHSEP byte (low two bits: 0 unset, 1 "/", 2 "\", 3 the next
// 0 to 3 bytes, as bits 2-3 say), a byte choosing the starting directory,
// then texts separated by NUL bytes; the first two are used.
//
// The fixture tree, made once under the temporary directory, holds a\b
// beside a/b (a return by name would confuse them), a name with a blank and
// a directory whose name is too long for the 256-byte area. The target
// stays inside it: a rooted text is taken from the fixture's root, and a
// ".." that would climb above that root reads as ".", so that no input can
// make an expansion search the rest of the file system (a component that
// begins with a newline matches every name). Wildcards beyond the second
// are turned into letters so that a failing expansion cannot list every
// directory of the fixture for a single input.
//
// The target moves the process into the fixture while an input runs, and
// libFuzzer writes a crash or timeout file relative to the process's
// directory at that moment: LLVMFuzzerInitialize makes the artifact prefix
// absolute (the launch directory when none is given), and the corpus
// directories with it, so that such files are never lost in the fixture.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tessel/cstring.h"
#include "tessel/dir.h"

namespace {

namespace fs = std::filesystem;

void check(bool ok) {
    if (!ok) std::abort();
}

// Fixture: the tree, made on first use and removed at exit.
class Fixture {
  public:
    Fixture() : launch(fs::current_path().string()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string templ =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tessel-paths-XXXXXX";
        check(mkdtemp(&templ[0]) != nullptr);
        root = fs::canonical(templ).string();
        std::string deep = "long";
        while (deep.size() < 300)
            deep += "/" + std::string(60, 'd');
        for (const char* rel : {"a/b/c", "a\\b/c", "Sp Ace/x", "src/lib", "a/.hidden"})
            fs::create_directories(root + "/" + rel);
        fs::create_directories(root + "/" + deep);
        for (const char* rel : {"a/b/f.txt", "src/main.c", "Sp Ace/read me"})
            std::ofstream(root + "/" + rel) << "x";
        for (const std::string& rel : {std::string(), std::string("a"), std::string("a/b"),
                                       std::string("a\\b"), std::string("Sp Ace"), deep})
            starts.push_back({rel.empty() ? root : root + "/" + rel, depthOf(rel)});
        driveRoot = "C:" + root;
        for (char& c : driveRoot)
            if (c == '/') c = '\\';
    }
    ~Fixture() {
        std::error_code ec;
        fs::current_path(launch, ec);
        fs::remove_all(root, ec);
    }

    // depthOf(rel): how many POSIX directories rel lies below the root (a\b
    // is one directory, however the library reads the backslash).
    static int depthOf(const std::string& rel) {
        int depth = 0;
        bool inName = false;
        for (char c : rel) {
            if (c != '/' && !inName) ++depth;
            inName = c != '/';
        }
        return depth;
    }

    struct Start {
        std::string path;
        int depth;  // directories below the root
    };

    std::string launch;  // where the fuzzer runs; its corpus paths are relative to it
    std::string root;
    std::string driveRoot;  // the root as the library names it: "C:\tmp\..."
    std::vector<Start> starts;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// currentDir(): the process's directory as the system reads it.
std::string currentDir() {
    std::error_code ec;
    const fs::path p = fs::current_path(ec);
    check(!ec);
    return p.string();
}

// nativeOnly(text, sep): every separator in text is the native one (none
// at all when the native character is NUL, which cuts the text).
bool nativeOnly(const CString& text, char sep) {
    const char* p = text;
    check(static_cast<size_t>(text.length()) == std::strlen(p));
    for (; *p != '\0'; ++p)
        if ((*p == '\\' || *p == '/') && *p != sep) return false;
    return true;
}

// confine(text, root, depth): text with its rooted part moved below the
// fixture's root (given in the library's form), and every ".." that would
// climb above that root turned into "."; depth is how far below the root a
// relative text starts. Both separators count, as on the platform, whatever
// PATHSEP says; a drive prefix is kept.
std::string confine(const std::string& text, const std::string& root, int depth) {
    std::string out;
    size_t at = 0;
    if (text.size() >= 2 && text[1] == ':') {
        out = text.substr(0, 2);
        at = 2;
    }
    if (at < text.size() && (text[at] == '\\' || text[at] == '/')) {
        out += root.substr(2);  // the root without its drive
        depth = 0;
    }
    while (at < text.size()) {
        size_t end = at;
        while (end < text.size() && text[end] != '\\' && text[end] != '/')
            ++end;
        std::string component = text.substr(at, end - at);
        if (component == "..") {
            if (depth == 0)
                component = ".";
            else
                --depth;
        } else if (!component.empty() && component != ".") {
            ++depth;
        }
        out += component;
        if (end < text.size()) out += text[end];
        at = end + 1;
    }
    return out;
}

// absolute(path, cwd): path made absolute against cwd (empty stays empty).
std::string absolute(const std::string& path, const std::string& cwd) {
    if (path.empty() || path[0] == '/') return path;
    return cwd + "/" + path;
}

// tameWildcards(text, budget): wildcard characters beyond the budget become
// letters.
void tameWildcards(std::string& text, int& budget) {
    for (char& c : text) {
        if (c != '*' && c != '?' && c != '[') continue;
        if (budget > 0)
            --budget;
        else
            c = 'w';
    }
}

}  // namespace

// LLVMFuzzerInitialize: makes -artifact_prefix, -exact_artifact_path and
// the corpus directories absolute, and adds an artifact prefix naming the
// launch directory when there is none, before libFuzzer reads them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<std::string> args;
    static std::vector<char*> pointers;
    const std::string cwd = fs::current_path().string();
    bool prefixed = false;
    for (int i = 0; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        for (const char* flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
            const size_t n = std::strlen(flag);
            if (arg.compare(0, n, flag) == 0) {
                arg = flag + absolute(arg.substr(n), cwd);
                if (std::strcmp(flag, "-artifact_prefix=") == 0) prefixed = true;
            }
        }
        if (i > 0 && !arg.empty() && arg[0] != '-') arg = absolute(arg, cwd);
        args.push_back(arg);
    }
    if (!prefixed) args.push_back("-artifact_prefix=" + cwd + "/");
    for (std::string& a : args)
        pointers.push_back(&a[0]);
    pointers.push_back(nullptr);
    *argc = static_cast<int>(args.size());
    *argv = pointers.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    Fixture& f = fixture();
    size_t at = 0;
    const unsigned mode = data[at++];
    std::string sepValue;
    const bool unset = (mode & 3) == 0;
    if ((mode & 3) == 1) sepValue = "/";
    if ((mode & 3) == 2) sepValue = "\\";
    if ((mode & 3) == 3)
        for (unsigned n = (mode >> 2) & 3; n > 0 && at < size && data[at] != 0; --n)
            sepValue += static_cast<char>(data[at++]);
    if (at >= size) return 0;
    const Fixture::Start& start = f.starts[data[at++] % f.starts.size()];

    std::vector<std::string> texts(2);
    for (size_t i = 0, t = 0; at + i < size && t < texts.size(); ++i) {
        const char c = static_cast<char>(data[at + i]);
        if (c == '\0')
            ++t;
        else if (texts[t].size() < 512)
            texts[t] += c;
    }
    int budget = 2;
    for (std::string& t : texts)
        tameWildcards(t, budget);
    // The second text is only ever a run of components below the first (a
    // run never climbs: its "." and ".." are not taken), so only the first
    // needs confining.
    texts[0] = confine(texts[0], f.driveRoot, start.depth);

    if (unset)
        unsetenv("PATHSEP");
    else
        setenv("PATHSEP", sepValue.c_str(), 1);
    check(chdir(start.path.c_str()) == 0);
    const std::string here = currentDir();
    const char sep = pathSeparator()[0];
    const CString first(texts[0].c_str());
    const CString second(texts[1].c_str());

    check(nativeOnly(nativePathName(first), sep));
    check(nativeOnly(mergePath(first, second), sep));
    check(currentDir() == here);

    CString dir = "old", file = "old";
    splitPath(first, dir, file);
    check(currentDir() == here);
    check(static_cast<size_t>(dir.length()) == std::strlen(dir));
    check(static_cast<size_t>(file.length()) == std::strlen(file));

    const CString expansion = expandDir(first, second);
    check(currentDir() == here);
    check(static_cast<size_t>(expansion.length()) == std::strlen(expansion));

    CString full = "untouched";
    const int entered = isDir(first, full);
    check(currentDir() == here);
    // A directory's full name starts with its drive; a failure leaves the
    // output alone.
    check(entered ? std::strncmp(full, "C:", 2) == 0 : std::strcmp(full, "untouched") == 0);
    check(chdir(f.launch.c_str()) == 0);
    return 0;
}
