// The clock: the local date and time texts of file headers.
// Formatting is separate from reading the clock so that tests can fix the moment.
#pragma once

#include <string>

namespace tessaro {

struct LocalDateTime {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The local date and time now.
LocalDateTime localDateTimeNow();

// Hours, minutes and seconds as "%02d:%02d:%02d", e.g. "09:05:03".
std::string formatClockTime(const LocalDateTime& moment);

// Month, day and four-digit year as "%02d-%02d-%04d", e.g. "03-07-2025".
std::string formatClockDate(const LocalDateTime& moment);

}  // namespace tessaro
