// SPDX-License-Identifier: MIT
// The Date and Time a Dirent makes from its packed stamp.
#include <cstddef>
#include <new>

#include "tessel/date.h"
#include "tessel/dir.h"
#include "tessel/time.h"

namespace tessel {

namespace {

// The Date and the Time of an entry share one block: the Date at its start,
// the Time after it. Whichever is asked for first makes both, so an entry
// whose date and time are both read pays for one allocation.
constexpr size_t timeOffset = (sizeof(Date) + alignof(Time) - 1) / alignof(Time) * alignof(Time);
constexpr size_t blockSize = timeOffset + sizeof(Time);
static_assert(alignof(Date) <= alignof(std::max_align_t) &&
                  alignof(Time) <= alignof(std::max_align_t),
              "operator new aligns the block for both");

// makeStamp(d, t, date, time): the cached Date and Time, made in one block;
// the pointers are set only when both exist.
void makeStamp(FDATE d, FTIME t, Date*& date, Time*& time) {
    char* block = static_cast<char*>(::operator new(blockSize));
    Date* made = nullptr;
    try {
        made = new (block) Date(static_cast<short>(d.day), static_cast<short>(d.month),
                                static_cast<short>(1980 + d.year));
        time = new (block + timeOffset) Time(static_cast<unsigned short>(t.hours),
                                             static_cast<unsigned short>(t.minutes),
                                             static_cast<unsigned short>(t.twoSeconds * 2));
    } catch (...) {
        if (made != nullptr) made->~Date();
        ::operator delete(block);
        throw;
    }
    date = made;
}

}  // namespace

const Date& Dirent::date() const {
    if (cachedDate == nullptr) makeStamp(packedDate, packedTime, cachedDate, cachedTime);
    return *cachedDate;
}

const Time& Dirent::time() const {
    if (cachedTime == nullptr) makeStamp(packedDate, packedTime, cachedDate, cachedTime);
    return *cachedTime;
}

void Dirent::dropCache() const {
    if (cachedDate == nullptr) return;
    cachedTime->~Time();
    cachedDate->~Date();
    ::operator delete(static_cast<void*>(cachedDate));
    cachedDate = nullptr;
    cachedTime = nullptr;
}

}  // namespace tessel
