// Time as a value: the four static time expressions, the constructors
// (numbers, clock, text), arithmetic, comparison and the parts of the count.
//
// Text is matched as a whole against the four expressions; each bounds its
// numbers to one or two digits, so the scanning formats cannot overflow.
#include <cstdio>
#include <ctime>

#include "strings/relations.h"
#include "tessel/time.h"

// Constructed at load in this order, destroyed in the reverse order.
RegExp Time::timeFormat1("^[0-9]\\{1,2\\}[^0-9][0-9]\\{1,2\\}$", 0);
RegExp Time::timeFormat2("^[0-9]\\{1,2\\}[^0-9][0-9]\\{1,2\\}[^0-9][0-9]\\{1,2\\}$", 0);
RegExp Time::timeFormat3("^[0-9]\\{1,2\\}[^0-9][0-9]\\{1,2\\}[APap][mM]$", 0);
RegExp Time::timeFormat4("^[0-9]\\{1,2\\}[^0-9][0-9]\\{1,2\\}[^0-9][0-9]\\{1,2\\}[APap][mM]$", 0);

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

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// quickScan(p, count, withMarker, values, marker): reads count numbers, each
// after one skipped character, then the marker character, as sscanf reads
// "%ld%*c%ld[%*c%ld][%c]", for text whose every number starts at once with
// a digit and has at most nine of them (the shape the time expressions
// accept). False, with nothing written, for any other text.
bool quickScan(const char* p, int count, bool withMarker, long* values, char& marker) {
    long read[3] = {0, 0, 0};
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !*p++) return false;
        if (!isDigit(*p)) return false;
        long v = 0;
        for (int digits = 0; isDigit(*p); ++p) {
            if (++digits > 9) return false;
            v = v * 10 + (*p - '0');
        }
        read[i] = v;
    }
    if (withMarker && !*p) return false;
    for (int i = 0; i < count; ++i)
        values[i] = read[i];
    if (withMarker) marker = *p;
    return true;
}

// scanTime: the numbers (hours, minutes and, with count 3, seconds) and the
// marker of a recognised time text, read without sscanf when the text has
// the usual shape and by sscanf otherwise (a caller may have given the
// static expressions other patterns), with the same result either way.
void scanTime(const char* p, int count, bool withMarker, long& hours, long& minutes,
              long& seconds, char& marker) {
    long values[3] = {hours, minutes, seconds};
    if (quickScan(p, count, withMarker, values, marker)) {
        hours = values[0];
        minutes = values[1];
        if (count == 3) seconds = values[2];
        return;
    }
    if (count == 2 && !withMarker) std::sscanf(p, "%ld%*c%ld", &hours, &minutes);
    if (count == 3 && !withMarker) std::sscanf(p, "%ld%*c%ld%*c%ld", &hours, &minutes, &seconds);
    if (count == 2 && withMarker) std::sscanf(p, "%ld%*c%ld%c", &hours, &minutes, &marker);
    if (count == 3 && withMarker) {
        std::sscanf(p, "%ld%*c%ld%*c%ld%c", &hours, &minutes, &seconds, &marker);
    }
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

Time::Time(const CString& text) : Time() {
    long hours = 0;
    long minutes = 0;
    long seconds = 0;
    char marker = '\0';
    const char* p = text;
    // All four tests are made; the shapes exclude one another, so at most
    // one of them reads.
    if (text == timeFormat1) scanTime(p, 2, false, hours, minutes, seconds, marker);
    if (text == timeFormat2) scanTime(p, 3, false, hours, minutes, seconds, marker);
    if (text == timeFormat3) scanTime(p, 2, true, hours, minutes, seconds, marker);
    if (text == timeFormat4) scanTime(p, 3, true, hours, minutes, seconds, marker);
    if ((marker == 'p' || marker == 'P') && hours < 12) hours += 12;
    if ((marker == 'a' || marker == 'A') && hours == 12) hours = 0;
    totalSeconds =
        static_cast<int32_t>(minutes * secondsPerMinute + seconds + hours * secondsPerHour);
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
    return tessel_detail::threeWay<long>(a, b);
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
