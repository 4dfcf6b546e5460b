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
