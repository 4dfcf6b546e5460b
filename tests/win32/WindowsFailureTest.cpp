// Windows calls on the way to a working clock that fail: each raises the error the standard error box shows, with
// Windows' text, instead of leaving a clock that never ticks, is invisible, or paints with nothing. The failures are
// made by pointing this program's import of the call at a stand-in that fails as Windows would.
#include "ImportPatch.h"
#include "TimerAims.h"
#include "WinTest.h"

#include "menu/ContextMenu.h"
#include "platform/win32/OSError.h"
#include "ui/ClockWindow.h"

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

BOOL WINAPI SetLayeredWindowAttributesRefused(HWND, COLORREF, BYTE, DWORD) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

HFONT WINAPI CreateFontIndirectWithoutMemory(const LOGFONTW*) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

HBITMAP WINAPI CreateDIBSectionSilently(HDC, const BITMAPINFO*, UINT, void**, HANDLE, DWORD) {
    SetLastError(ERROR_SUCCESS); // GDI often fails without saying why
    return nullptr;
}

HMENU WINAPI CreatePopupMenuWithoutHandles() {
    SetLastError(ERROR_NO_MORE_USER_HANDLES);
    return nullptr;
}

BOOL WINAPI InsertMenuItemWWithoutMemory(HMENU, UINT, BOOL, LPCMENUITEMINFOW) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
}

std::wstring ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EOSError& error) {
        return error.Message();
    }
    return L"no error";
}

// The number of white pixels the clock paints of its face.
int WhitePixels(ClockWindow& clock) {
    const PaintedFace face(clock.Handle());
    int white = 0;
    for (int y = 0; y < face.Height(); ++y) {
        for (int x = 0; x < face.Width(); ++x) {
            white += face.At(x, y) == RGB(255, 255, 255);
        }
    }
    return white;
}

// What an aligned timer is aimed with: SetCoalescableTimer where Windows has it (8 and later), else SetTimer.
std::wstring AlignedAimCall() {
    return LookupPatch::Real<void*>(L"user32.dll", "SetCoalescableTimer") != nullptr ? L"SetCoalescableTimer"
                                                                                     : L"SetTimer";
}

TEST(WindowsFailure, ATimerThatCannotBeSetRaisesAndTheClockWindowIsNotMade) {
    InitializeApplication();
    const std::wstring outOfQuota = SystemErrorText(ERROR_NOT_ENOUGH_QUOTA);
    {
        TimerAims aims;
        aims.refuse = true;
        for (const bool aligned : {true, false}) {
            TickingWindow window([] {});
            window.Timer.Configure(1000, aligned);
            window.Timer.Attach(window.Handle());
            EXPECT_EQ(ErrorOf([&] { window.Timer.SetEnabled(true); }),
                      (aligned ? AlignedAimCall() : std::wstring(L"SetTimer")) + L": " + outOfQuota);
        }
        // The clock starts its timer while it is made: start-up ends with this error in its box.
        EXPECT_EQ(ErrorOf([] { ClockWindow clock; }), AlignedAimCall() + L": " + outOfQuota);
    }
    TickingWindow window([] {});
    window.Timer.Configure(1000, true);
    window.Timer.Attach(window.Handle());
    EXPECT_EQ(ErrorOf([&] { window.Timer.SetEnabled(true); }), L"no error") << "once Windows lets it";
}

TEST(WindowsFailure, ATimerThatCannotBeAimedAgainIsReportedInTheErrorBoxAndKeepsTicking) {
    InitializeApplication();
    std::wstring boxText;
    BoxAnswerer answerer(L"Час - Лумвар", boxText);
    TimerAims aims;
    // The clock itself, its ticks counted on its dial.
    ClockWindow clock;
    int ticks = 0;
    const Every watch(10, [&] {
        if (clock.ShownFace().dial != ticks) {
            ticks = clock.ShownFace().dial;
            aims.refuse = ticks == 1; // the aim of the second tick fails
            if (ticks == 3) {
                PostQuitMessage(0);
            }
        }
    });
    const bool inTime = RunMessagesUntilQuit(15000);
    EXPECT_TRUE(inTime) << "ticks: " << ticks;
    const std::wstring text = AlignedAimCall() + L": " + SystemErrorText(ERROR_NOT_ENOUGH_QUOTA);
    EXPECT_EQ(boxText, text.back() == L'.' ? text : text + L".");
    EXPECT_EQ(ticks, 3) << "the tick whose aim failed ran, and the ticks went on";
}

TEST(WindowsFailure, ALayeredWindowWhoseOpacityCannotBeSetIsNotMade) {
    InitializeApplication();
    ImportPatch refuse("SetLayeredWindowAttributes", reinterpret_cast<void*>(&SetLayeredWindowAttributesRefused));
    ASSERT_TRUE(refuse.Found());
    EXPECT_EQ(ErrorOf([] { ClockWindow clock; }),
              L"SetLayeredWindowAttributes: " + SystemErrorText(ERROR_INVALID_PARAMETER));
}

// A font or picture that cannot be made fails that paint (shown in the error box), and is made again on the next one
// rather than kept empty.
TEST(WindowsFailure, PaintingWithoutAFontOrPictureRaisesAndTheNextPaintMakesThem) {
    InitializeApplication();
    struct Case {
        const char* call;
        void* standIn;
        std::wstring expected;
    };
    const Case cases[] = {
        {"CreateFontIndirectW", reinterpret_cast<void*>(&CreateFontIndirectWithoutMemory),
         L"CreateFontIndirect: " + SystemErrorText(ERROR_NOT_ENOUGH_MEMORY)},
        {"CreateDIBSection", reinterpret_cast<void*>(&CreateDIBSectionSilently),
         L"CreateDIBSection: A call to an OS function failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        ClockWindow clock; // not shown: nothing painted yet
        std::wstring boxText;
        {
            const BoxAnswerer answerer(L"Час - Лумвар", boxText);
            ImportPatch refuse(c.call, c.standIn);
            ASSERT_TRUE(refuse.Found());
            WhitePixels(clock);
        }
        EXPECT_EQ(boxText, c.expected.back() == L'.' ? c.expected : c.expected + L".");
        EXPECT_GT(WhitePixels(clock), 20) << "the texts on their picture";
    }
}

TEST(WindowsFailure, AMenuThatCannotBeMadeRaises) {
    InitializeApplication();
    const auto build = [] { BuildContextMenu(Settings{}); };
    {
        ImportPatch refuse("CreatePopupMenu", reinterpret_cast<void*>(&CreatePopupMenuWithoutHandles));
        EXPECT_EQ(ErrorOf(build), L"CreatePopupMenu: " + SystemErrorText(ERROR_NO_MORE_USER_HANDLES));
    }
    {
        ImportPatch refuse("InsertMenuItemW", reinterpret_cast<void*>(&InsertMenuItemWWithoutMemory));
        EXPECT_EQ(ErrorOf(build), L"InsertMenuItem: " + SystemErrorText(ERROR_NOT_ENOUGH_MEMORY));
    }
    EXPECT_EQ(ErrorOf(build), L"no error");
}

} // namespace
