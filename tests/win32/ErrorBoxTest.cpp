// The clock's one reporting point: what a handler raises is shown in the error box, captioned with the program's
// title, and the clock goes on; what ends start-up is shown in the start-up box, with exit code 1.
#include "ImportPatch.h"
#include "WinTest.h"

#include "persist/SettingsFile.h"
#include "platform/win32/ErrorReport.h"
#include "platform/win32/OSError.h"
#include "ui/ClockWindow.h"
#include "ui/ErrorBoxes.h"

#include <mmsystem.h>

#include <algorithm>
#include <string>
#include <vector>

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

// Every box of this thread that shows: the clock's error boxes.
std::vector<HWND> ShownBoxes() {
    std::vector<HWND> boxes;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (lstrcmpW(name, L"#32770") == 0 && IsWindowVisible(window)) {
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&boxes));
    return boxes;
}

// While it lives, the clock's fonts cannot be made (while `refused` says so): each paint of the face fails.
class FontsRefused {
public:
    FontsRefused() : patch_("CreateFontIndirectW", reinterpret_cast<void*>(&StandIn)) { Current() = this; }
    ~FontsRefused() { Current() = nullptr; }
    FontsRefused(const FontsRefused&) = delete;
    FontsRefused& operator=(const FontsRefused&) = delete;
    bool Found() const { return patch_.Found(); }
    bool refused = true;

private:
    static FontsRefused*& Current() {
        static FontsRefused* current = nullptr;
        return current;
    }
    static HFONT WINAPI StandIn(const LOGFONTW* font) {
        if (Current()->refused) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        return Current()->patch_.Original<decltype(&CreateFontIndirectW)>()(font);
    }
    ImportPatch patch_;
};

// Shows the clock and runs the message loop until a quit is posted, or twenty seconds have passed: true if the quit
// came in time. The clock's first paint may fail already, and its box show inside Show.
bool ShownUntilQuit(ClockWindow& clock) {
    const Deadline deadline(20000);
    clock.Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return !deadline.Expired();
}

// The real clock, its every paint failing (no font can be made) while the ticks go on, and the chime failing too while
// the paint's box shows: one box at a time, whatever raised it. The paint's failure, repeated at every tick, is shown
// once until it is answered; the chime's waits for that box and shows once it is answered; and the paint's, still
// failing, is shown again after that.
TEST(ErrorBox, OneBoxAtATimeAndARepeatedFailureShownOnceUntilItIsAnswered) {
    InitializeApplication();
    FontsRefused fonts;
    ASSERT_TRUE(fonts.Found());
    ClockWindow clock;
    std::vector<std::wstring> seen; // each box's text, in the order they showed
    size_t mostAtOnce = 0;
    int ticksWhenFirstSeen = -1;
    HWND last = nullptr;
    bool done = false;
    const Every script(50, [&] {
        const std::vector<HWND> boxes = ShownBoxes();
        mostAtOnce = std::max(mostAtOnce, boxes.size());
        if (done && boxes.empty()) {
            DestroyWindow(clock.Handle());
            return;
        }
        if (boxes.empty() || boxes.front() == last) {
            if (!boxes.empty() && seen.size() == 1 && clock.ShownFace().dial >= ticksWhenFirstSeen + 3) {
                Answer(boxes.front()); // three ticks later, each of whose paints failed again
            }
            return;
        }
        last = boxes.front();
        seen.push_back(MessageBoxText(last));
        if (seen.size() == 1) {
            ticksWhenFirstSeen = clock.ShownFace().dial;
            PostMessageW(clock.Handle(), MM_MCINOTIFY, MCI_NOTIFY_FAILURE, 0); // the chime fails meanwhile
        } else if (seen.size() == 2) {
            Answer(last);
        } else {
            fonts.refused = false;
            Answer(last);
            done = true;
        }
    });
    const bool inTime = ShownUntilQuit(clock);

    ASSERT_TRUE(inTime) << "boxes seen: " << seen.size();
    ASSERT_EQ(seen.size(), 3u);
    const std::wstring paint = L"CreateFontIndirect: " + SystemErrorText(ERROR_NOT_ENOUGH_MEMORY);
    const std::wstring chime = HardwareErrorText();
    EXPECT_EQ(seen[0], paint.back() == L'.' ? paint : paint + L".");
    EXPECT_EQ(seen[1], chime.back() == L'.' ? chime : chime + L".") << "the chime's, once the paint's was answered";
    EXPECT_EQ(seen[2], seen[0]) << "the paint's again, once answered: it still fails";
    EXPECT_EQ(mostAtOnce, 1u) << "never a box over a box";
    EXPECT_GE(ticksWhenFirstSeen, 0);
}

// The session ends while a box shows and another waits: the box is answered (as its Cancel would), the one waiting is
// not shown, and the window goes.
TEST(ErrorBox, AtTheSessionsEndTheBoxShownIsAnsweredAndNoneWaitingIsShown) {
    InitializeApplication();
    FontsRefused fonts;
    ClockWindow clock;
    std::vector<std::wstring> seen;
    size_t mostAtOnce = 0;
    bool ended = false;
    HWND first = nullptr;
    const Every script(50, [&] {
        const std::vector<HWND> boxes = ShownBoxes();
        mostAtOnce = std::max(mostAtOnce, boxes.size());
        if (!boxes.empty() && seen.empty()) {
            first = boxes.front();
            seen.push_back(MessageBoxText(first));
            PostMessageW(clock.Handle(), MM_MCINOTIFY, MCI_NOTIFY_FAILURE, 0); // waits for the box
        } else if (!boxes.empty() && !ended && clock.ShownFace().dial >= 2) {
            ended = true;
            fonts.refused = false;
            SendMessageW(clock.Handle(), WM_QUERYENDSESSION, 0, 0);
            SendMessageW(clock.Handle(), WM_ENDSESSION, TRUE, 0);
        } else if (!boxes.empty() && ended && boxes.front() != first) {
            seen.push_back(MessageBoxText(boxes.front())); // a box after the session's end: answered, and counted
            Answer(boxes.front());
        }
    });
    const bool inTime = ShownUntilQuit(clock);

    ASSERT_TRUE(inTime) << "the window should have gone";
    EXPECT_TRUE(ended);
    EXPECT_EQ(seen.size(), 1u) << "no box after the session's end";
    EXPECT_EQ(clock.Handle(), nullptr);
    EXPECT_EQ(mostAtOnce, 1u);
    DeleteFileW(ClockSettingsPlaces().beside.c_str()); // the position the session's end wrote beside this program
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
