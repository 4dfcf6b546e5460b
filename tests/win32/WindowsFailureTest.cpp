// Windows calls on the way to a working clock that fail: each raises the error the standard error box shows, with
// Windows' text, instead of leaving a clock that never ticks, is invisible, or paints with nothing. The failures are
// made by pointing this program's import of the call at a stand-in that fails as Windows would.
#include "ImportPatch.h"
#include "TimerAims.h"
#include "WinTest.h"

#include "platform/core/Menus.h"
#include "platform/win32/MenuPopup.h"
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
    HDC screen = GetDC(nullptr);
    OffscreenSurface surface(screen, 134, 98);
    ReleaseDC(nullptr, screen);
    clock.PaintTo(surface.Dc());
    int white = 0;
    for (int y = 0; y < 98; ++y) {
        for (int x = 0; x < 134; ++x) {
            white += (GetPixel(surface.Dc(), x, y) & 0xFFFFFF) == RGB(255, 255, 255);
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
        if (clock.SecondsDial.Progress() != ticks) {
            ticks = clock.SecondsDial.Progress();
            aims.refuse = ticks == 1; // the aim of the second tick fails
            if (ticks == 3) {
                PostQuitMessage(0);
            }
        }
    });
    const bool inTime = RunMessagesUntilQuit(15000);
    clock.TickTimer.SetEnabled(false);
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

// A font or picture that cannot be made fails that paint, and is made again on the next one rather than kept empty.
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
        {
            ImportPatch refuse(c.call, c.standIn);
            ASSERT_TRUE(refuse.Found());
            EXPECT_EQ(ErrorOf([&] { WhitePixels(clock); }), c.expected);
        }
        EXPECT_GT(WhitePixels(clock), 20) << "the texts on their picture";
    }
}

TEST(WindowsFailure, AMenuThatCannotBeMadeRaises) {
    InitializeApplication();
    MenuItem close;
    close.Caption = L"Закрити";
    PopupMenu menu;
    menu.Items = {&close};
    {
        ImportPatch refuse("CreatePopupMenu", reinterpret_cast<void*>(&CreatePopupMenuWithoutHandles));
        EXPECT_EQ(ErrorOf([&] { BuildPopupMenu(menu); }),
                  L"CreatePopupMenu: " + SystemErrorText(ERROR_NO_MORE_USER_HANDLES));
    }
    {
        ImportPatch refuse("InsertMenuItemW", reinterpret_cast<void*>(&InsertMenuItemWWithoutMemory));
        EXPECT_EQ(ErrorOf([&] { BuildPopupMenu(menu); }),
                  L"InsertMenuItem: " + SystemErrorText(ERROR_NOT_ENOUGH_MEMORY));
    }
    EXPECT_EQ(ErrorOf([&] { BuildPopupMenu(menu); }), L"no error");
}

} // namespace
