// The real clock window, driven tick by tick with a stand-in wall clock.
#include "DrivenClock.h"
#include "WinTest.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace wintest;

class DrivenTicks : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        InitializeApplication();
        guiobjects::Install();
    }
};

TEST_F(DrivenTicks, ATickRepaintsOnlyTheTimeLineAndTheDial) {
    DrivenClock driven;
    driven.Tick();
    const auto& painted = driven.Clock().painted;
    const std::set<std::wstring> names(painted.begin(), painted.end());
    EXPECT_EQ(names, (std::set<std::wstring>{L"Image1", L"Label1", L"Gauge1"}))
        << "the background beneath them, the time line and the dial; nothing else of the face";
    EXPECT_EQ(painted.size(), names.size()) << "each once";
}

TEST_F(DrivenTicks, TwoHoursOfTicksChimeTwiceCountTheHourAndHoldNothingMore) {
    DrivenClock driven;
    DrivenClock::Holdings afterFirstHour;
    for (int tick = 1; tick <= 7200; ++tick) {
        driven.Tick();
        if (tick == 3600) {
            afterFirstHour = DrivenClock::Now();
        }
    }
    const DrivenClock::Holdings afterSecondHour = DrivenClock::Now();
    EXPECT_EQ(driven.Chimes(2), 2) << "at 01:00:00 and 02:00:00";
    EXPECT_EQ(driven.Clock().Label7.Caption(), L"2");
    EXPECT_EQ(driven.Clock().Label3.Caption(), L"0");
    EXPECT_EQ(driven.Clock().Label1.Caption(), L" 02:00:00 ");
    EXPECT_EQ(afterSecondHour.gdi, afterFirstHour.gdi) << "GDI objects made in a tick are freed in it";
    EXPECT_EQ(afterSecondHour.user, afterFirstHour.user);
    EXPECT_EQ(afterSecondHour.windowsGdi, afterFirstHour.windowsGdi);
    EXPECT_EQ(afterSecondHour.windowsUser, afterFirstHour.windowsUser);
    EXPECT_EQ(afterSecondHour.privateBytes, afterFirstHour.privateBytes) << "the second hour uses no more memory";
}

} // namespace
