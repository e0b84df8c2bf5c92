// SPDX-License-Identifier: MIT
// On POSIX: drive-letter names of POSIX paths and back, and entry stamps in
// UTC beside the local clock. Built on POSIX systems only.
#include <stdlib.h>
#include <time.h>
#include <utime.h>

#include <cstdio>
#include <fstream>

#include <tessel/tessel.h>

// posixPath(name): the POSIX path of a drive-letter name: the drive C:
// dropped and every backslash turned into a slash.
CString posixPath(const CString& name) {
    const char* text = name;
    if ((text[0] == 'C' || text[0] == 'c') && text[1] == ':') text += 2;
    return unixPathName(CString(text));
}

int main() {
    // The root directory is drive C:, and full names come back in that form.
    CString full;
    if (isDir("/usr/include", full))
        std::printf("/usr/include is %s, back: %s\n", static_cast<const char*>(full),
                    static_cast<const char*>(posixPath(full)));

    // The local clock here is five hours behind UTC.
    setenv("TZ", "EST5", 1);
    tzset();

    // A file last written at 2024-03-01 02:30:00 UTC.
    const long stamp = 1709260200L;
    std::ofstream("stamped.txt") << "x\n";
    struct utimbuf times = {stamp, stamp};
    utime("stamped.txt", &times);

    // The entry's stamp is UTC; Date and Time made from the clock value are
    // local, as are systemDate() and systemTime().
    Directory here(nullptr);
    here.fill("stamped.txt");
    if (here.size() == 1)
        std::printf("entry stamp (UTC): %s %s\n",
                    static_cast<const char*>(here[0].date().shortCString()),
                    static_cast<const char*>(here[0].time().longCString()));
    std::printf("local clock:       %s %s\n", static_cast<const char*>(Date(stamp).shortCString()),
                static_cast<const char*>(Time(stamp).longCString()));
    std::remove("stamped.txt");
    return 0;
}
