// The clock's one reporting point: what a handler raises is shown in the error box, captioned with the program's
// title, and the clock goes on; what ends start-up is shown in the start-up box, with exit code 1.
#include "WinTest.h"

#include "platform/win32/ErrorReport.h"
#include "ui/ClockWindow.h"
#include "ui/ErrorBoxes.h"

#include <mmsystem.h>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

// What the multimedia system itself says of a device that failed (MCIERR_HARDWARE), asked here of winmm.
std::wstring HardwareErrorText() {
    using GetErrorString = BOOL(WINAPI*)(MCIERROR, LPWSTR, UINT);
    const auto getErrorString = reinterpret_cast<GetErrorString>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryW(L"winmm.dll"), "mciGetErrorStringW")));
    wchar_t text[256] = {};
    return getErrorString != nullptr && getErrorString(MCIERR_HARDWARE, text, 256) ? text : L"(no text)";
}

// A chime that fails once it has begun (its sound device gone, say) is reported, and the clock ticks on meanwhile and
// after.
TEST(ErrorBox, AFailingHandlerIsReportedAndTheClockKeepsTicking) {
    InitializeApplication();
    ClockWindow clock;
    PostMessageW(clock.Handle(), MM_MCINOTIFY, MCI_NOTIFY_FAILURE, 0);
    std::wstring boxText;
    int ticksWhenBoxSeen = -1;
    int ticksWhenAnswered = -1;
    const Every script(50, [&] {
        const int ticks = clock.ShownFace().dial;
        if (HWND box = FindMessageBox(L"Час - Лумвар")) {
            if (ticksWhenBoxSeen < 0) {
                ticksWhenBoxSeen = ticks;
                boxText = MessageBoxText(box);
            } else if (ticks >= ticksWhenBoxSeen + 2 && ticksWhenAnswered < 0) {
                ticksWhenAnswered = ticks;
                Answer(box);
            }
        } else if (ticksWhenAnswered >= 0 && ticks > ticksWhenAnswered) {
            DestroyWindow(clock.Handle());
        }
    });
    const bool inTime = RunMessagesUntilQuit(15000);

    ASSERT_TRUE(inTime) << "ticks seen: " << clock.ShownFace().dial;
    const std::wstring text = HardwareErrorText();
    EXPECT_EQ(boxText, text.back() == L'.' ? text : text + L".") << "the multimedia system's words, with a full stop";
    EXPECT_GE(ticksWhenAnswered, ticksWhenBoxSeen + 2) << "ticks go on while the box is open";
}

// A chime file that cannot be opened ends start-up: no clock, and the start-up box.
TEST(StartupFailure, ShowsTheApplicationErrorBoxAndGivesExitCodeOne) {
    InitializeApplication();
    const wchar_t chime[] = L"C:\\WINDOWS\\Media\\tada.wav";
    const wchar_t away[] = L"C:\\WINDOWS\\Media\\tada.wav.away";
    ASSERT_TRUE(MoveFileW(chime, away));
    int exitCode = 0;
    std::wstring boxText;
    std::wstring error;
    {
        BoxAnswerer answerer(L"Application Error", boxText);
        try {
            ClockWindow clock;
            ADD_FAILURE() << "the start should have failed";
        } catch (const Exception& failure) {
            error = failure.Message();
            exitCode = ShowStartupFailure(failure);
        }
    }
    MoveFileW(away, chime);
    EXPECT_EQ(exitCode, 1);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(boxText,
              L"Exception EMCIDeviceError in module win32_tests.exe.\n" + error + (error.back() == L'.' ? L"" : L"."));
    EXPECT_EQ(FindWindowW(ClockWindow::ClassName(), nullptr), nullptr) << "no clock window was left behind";
}

} // namespace
