// SPDX-License-Identifier: MIT
// Time as a value: the constructors from numbers and from the clock,
// arithmetic, comparison and the parts of the count.
#include <ctime>

#include "strings/relations.h"
#include "tessel/time.h"

namespace tessel {

namespace {

const long secondsPerMinute = 60;
const long secondsPerHour = 3600;

// The parts of a count: the hours rounded down, so that minutes and seconds
// are always 0 to 59, also for a negative count.
struct Parts {
    long long hours;
    int minutes;
    int seconds;
};

Parts partsOf(int32_t count) {
    long long hours = count / secondsPerHour;
    if (count % secondsPerHour < 0) --hours;
    const long long rest = count - hours * secondsPerHour;  // 0 to 3599
    return Parts{hours, static_cast<int>(rest / secondsPerMinute),
                 static_cast<int>(rest % secondsPerMinute)};
}

// wrap(n): n taken modulo 2^32 as a signed 32-bit count.
int32_t wrap(long long n) {
    return static_cast<int32_t>(static_cast<uint32_t>(n));
}

}  // namespace

Time::Time() : totalSeconds(0) {}

Time::Time(const unsigned short hours, const unsigned short minutes, const unsigned short seconds)
    : totalSeconds(
          static_cast<int32_t>(seconds + minutes * secondsPerMinute + hours * secondsPerHour)) {}

// Time(t) reads the local clock through localtime, which is what the C
// library's ctime text is made from; a time value it cannot convert gives
// midnight.
Time::Time(long t) : Time() {
    const std::time_t value = static_cast<std::time_t>(t);
    const std::tm* local = std::localtime(&value);
    if (!local) return;
    *this = Time(static_cast<unsigned short>(local->tm_hour),
                 static_cast<unsigned short>(local->tm_min),
                 static_cast<unsigned short>(local->tm_sec));
}

Time systemTime() {
    return Time(static_cast<long>(std::time(nullptr)));
}

Time& Time::operator+=(long n) {
    totalSeconds = wrap(static_cast<long long>(totalSeconds) + n);
    return *this;
}

Time& Time::operator-=(long n) {
    totalSeconds = wrap(static_cast<long long>(totalSeconds) - n);
    return *this;
}

long Time::operator-(const Time& other) const {
    return static_cast<long>(static_cast<long long>(totalSeconds) - other.totalSeconds);
}

namespace {

// compareCounts(a, b): the counts of seconds of a and b compared, signed.
int compareCounts(const Time& a, const Time& b) {
    return detail::threeWay<long>(a, b);
}

}  // namespace

TESSEL_DEFINE_RELATIONS(Time, const Time&, compareCounts)

unsigned short Time::hours() const {
    return static_cast<unsigned short>(partsOf(totalSeconds).hours);
}

unsigned short Time::minutes() const {
    return static_cast<unsigned short>(partsOf(totalSeconds).minutes);
}

unsigned short Time::seconds() const {
    return static_cast<unsigned short>(partsOf(totalSeconds).seconds);
}

}  // namespace tessel
