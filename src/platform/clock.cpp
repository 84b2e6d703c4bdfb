// Local time through localtime_r and the fixed-width time and date texts.
// The moment is read once and formatted separately, so a time and a date always agree.
#include "platform/clock.h"

#include <cstdio>
#include <ctime>

namespace tessaro {

LocalDateTime localDateTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    LocalDateTime moment;
    if (::localtime_r(&now, &parts) != nullptr) {
        moment.year = parts.tm_year + 1900;
        moment.month = parts.tm_mon + 1;
        moment.day = parts.tm_mday;
        moment.hour = parts.tm_hour;
        moment.minute = parts.tm_min;
        moment.second = parts.tm_sec;
    }
    return moment;
}

std::string formatClockTime(const LocalDateTime& moment) {
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", moment.hour, moment.minute, moment.second);
    return text;
}

std::string formatClockDate(const LocalDateTime& moment) {
    char text[48];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", moment.month, moment.day, moment.year);
    return text;
}

}  // namespace tessaro
