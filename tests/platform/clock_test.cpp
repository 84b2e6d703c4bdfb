// Tests of the clock texts used in candidate file headers and of the current moment's sanity.
#include <gtest/gtest.h>

#include "platform/clock.h"

namespace tessaro {
namespace {

TEST(Clock, FormatsTimeAndDateWithFixedWidths) {
    const LocalDateTime moment{2025, 3, 7, 9, 5, 3};
    EXPECT_EQ(formatClockTime(moment), "09:05:03");
    EXPECT_EQ(formatClockDate(moment), "03-07-2025");
    const LocalDateTime late{987, 12, 31, 23, 59, 59};
    EXPECT_EQ(formatClockTime(late), "23:59:59");
    EXPECT_EQ(formatClockDate(late), "12-31-0987");
}

TEST(Clock, NowIsAPlausibleLocalMoment) {
    const LocalDateTime now = localDateTimeNow();
    EXPECT_GE(now.year, 2020);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.day, 1);
    EXPECT_LE(now.day, 31);
    EXPECT_LE(now.hour, 23);
    EXPECT_LE(now.minute, 59);
    EXPECT_LE(now.second, 60);
    EXPECT_EQ(formatClockTime(now).size(), 8u);
    EXPECT_EQ(formatClockDate(now).size(), 10u);
}

}  // namespace
}  // namespace tessaro
