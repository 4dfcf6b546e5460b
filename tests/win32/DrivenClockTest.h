#pragma once

#include "DrivenClock.h"
#include "WinTest.h"

#include "platform/core/Formatting.h"

#include <gtest/gtest.h>

// The tests that drive the clock: its time line in the 24-hour form whatever the test bed's locale says (a new Wine
// prefix has a 12-hour one), and the user's form again after them.
class DrivenClockTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        wintest::InitializeApplication();
        SetCurrentFormatSettings(FormatSettings{});
    }
    static void TearDownTestSuite() { SetCurrentFormatSettings(LoadUserFormatSettings()); }
};

// The face's children in reading order, as both of Windows' screen-reader interfaces read them after one tick at
// 14:05:09 on 15 December 2026: the name, whether it is the dial (the others are texts), its hint (none where
// null), and whether it is shown. Each count is read with its unit, as one.
struct FaceChild {
    const wchar_t* name;
    bool dial;
    const wchar_t* hint;
    bool shown;
};
inline constexpr FaceChild kFaceChildrenAfterATick[] = {
    {L"15 ч.  12 міс.   2026", false, nullptr, true},
    {L"14:05:09", false, nullptr, true},
    {L"Секунди", true, nullptr, true},
    {L"Пройшло:", false, L"з моменту запуску", true},
    {L"0 годин", false, L"Пройшло годин: 0", false},
    {L"0 хвилин", false, L"Пройшло хвилин: 0", true},
};
