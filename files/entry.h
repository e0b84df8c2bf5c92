// SPDX-License-Identifier: MIT
// Internal: what a platform record tells of its entry.
#ifndef TESSEL_FILES_ENTRY_H
#define TESSEL_FILES_ENTRY_H

#include "platform/platform.h"
#include "tessel/dir.h"

namespace tessel {

namespace detail {

// unpackDate(w), unpackTime(w): the bit fields of a packed date or time
// word (0 gives all fields 0).
FDATE unpackDate(unsigned short w);
FTIME unpackTime(unsigned short w);

// isDirectoryToEnter(record): whether a walk descends into the entry: a
// directory that is not a link (no reparse-point bit 0x400), other than "."
// and "..". An incomplete record is judged by what the directory read
// tells; a record of unknown kind must be completed first.
bool isDirectoryToEnter(const platform::FindRecord& record);

}  // namespace detail

}  // namespace tessel

#endif  // TESSEL_FILES_ENTRY_H
