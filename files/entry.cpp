// SPDX-License-Identifier: MIT
// What platform records tell: the packed stamp's fields, and whether a walk
// enters an entry.
#include "files/entry.h"

#include <cstring>

namespace tessel {

using platform::FindRecord;

namespace detail {

FDATE unpackDate(unsigned short w) {
    FDATE d;
    d.day = w & 0x1F;
    d.month = (w >> 5) & 0x0F;
    d.year = (w >> 9) & 0x7F;
    return d;
}

FTIME unpackTime(unsigned short w) {
    FTIME t;
    t.twoSeconds = w & 0x1F;
    t.minutes = (w >> 5) & 0x3F;
    t.hours = (w >> 11) & 0x1F;
    return t;
}

bool isDirectoryToEnter(const FindRecord& r) {
    const bool directory = r.complete ? (r.attributes & 0x410) == 0x10
                                      : r.kind == platform::kindDirectory;
    return directory && std::strcmp(r.name, ".") != 0 && std::strcmp(r.name, "..") != 0;
}

}  // namespace detail

}  // namespace tessel
