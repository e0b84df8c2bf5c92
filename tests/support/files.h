// SPDX-License-Identifier: MIT
// Test support: scratch directories under the platform's temporary
// directory, and setting a file's last-write time.
#ifndef TESSEL_TESTS_SUPPORT_FILES_H
#define TESSEL_TESTS_SUPPORT_FILES_H

#include <string>

namespace tessel_test {

// makeTempDir(prefix): creates a fresh directory named prefix and a random
// suffix under the platform's temporary directory and returns its absolute
// path, resolved through links, in the platform's spelling ("/tmp/..." or
// "C:\Users\...\Temp\..."). Returns an empty text when none can be made.
std::string makeTempDir(const char* prefix);

// removeTree(path): removes a directory with everything in it, read-only
// entries included, also where paths below it are too long for the
// platform to name whole (entering each directory to remove its entries).
// The current directory is the same afterwards, unless it was inside.
void removeTree(const std::string& path);

// setWriteTime(path, seconds): sets the last-write time of a file or a
// directory to a moment given in seconds since 1970-01-01 00:00:00 UTC;
// true on success.
bool setWriteTime(const std::string& path, long long seconds);

// fileFacts(path, size, seconds): the size of a file and its last-write
// time in seconds since 1970-01-01 00:00:00 UTC, through the platform's own
// call (std::filesystem of a 32-bit POSIX runtime built with 32-bit times
// cannot look at a file dated after 2038); false when the file cannot be
// looked at.
bool fileFacts(const std::string& path, unsigned long long& size, long long& seconds);

// readFile(path): the whole content of a text file with line ends as "\n",
// or "<missing>" when it cannot be opened.
std::string readFile(const std::string& path);

}  // namespace tessel_test

#endif  // TESSEL_TESTS_SUPPORT_FILES_H
