// SPDX-License-Identifier: MIT
// Time formatting: the short and long text forms on the build's clock.
#include "datetime/printarea.h"
#include "datetime/settings.h"
#include "tessel/time.h"

namespace tessel {

namespace {

// The separator between hours, minutes and seconds.
const char separator[] = ":";

// How the hours print: on the 12-hour clock hour 0 is 12am, hour 12 is
// 12pm and later hours lose 12; on the 24-hour clock as they are, with no
// marker. Counts outside one day are printed by the same rules, with no
// reduction.
struct ClockHours {
    int hours;
    const char* marker;
};

ClockHours clockHoursOf(int h) {
    if (detail::clockHours == 24) return {h, ""};
    if (h == 0) return {12, "am"};
    if (h == 12) return {12, "pm"};
    if (h > 12) return {h - 12, "pm"};
    return {h, "am"};
}

// The text "%02i:%02i[:%02i]<marker>", printed into a stack area.
CString clockText(const Time& t, bool withSeconds) {
    const ClockHours c = clockHoursOf(t.hours());
    detail::PrintArea area;
    area.number(c.hours, 2);
    area.literal(separator);
    area.number(t.minutes(), 2);
    if (withSeconds) {
        area.literal(separator);
        area.number(t.seconds(), 2);
    }
    area.text(c.marker);
    return area.result();
}

}  // namespace

Time::operator CString() const {
    return shortCString();
}

CString Time::shortCString() const {
    return clockText(*this, false);
}

CString Time::longCString() const {
    return clockText(*this, true);
}

}  // namespace tessel
