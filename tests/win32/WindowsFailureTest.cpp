// Windows calls on the way to a working clock that fail: each raises the error the standard error box shows, with
// Windows' text, instead of leaving a clock that never ticks, is invisible, or paints with nothing. The failures are
// made by pointing this program's import of the call at a stand-in that fails as Windows would.
#include "ImportPatch.h"
#include "TimerAims.h"
#include "WinTest.h"

#include "platform/core/Menus.h"
#include "platform/win32/MenuPopup.h"
#include "platform/win32/OSError.h"
#include "ui/ClockForm.h"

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

// A form with a line of text and a picture, as the clock's face has them.
class FaceForm : public TForm {
public:
    FaceForm() : TForm(SmallForm()) {
        Picture.SetBounds(0, 0, 134, 98);
        Picture.Picture = [](int, int y, int, int) { return y < 49 ? clBlack : clMaroon; };
        InsertControl(Picture);
        Line.SetBounds(7, 28, 120, 19);
        Line.SetCaption(L"12:34:56");
        Line.Font.Color = clWhite;
        InsertControl(Line);
    }
    TImage Picture;
    TLabel Line;
};

// The number of white pixels the form paints.
int WhitePixels(TForm& form) {
    HDC screen = GetDC(nullptr);
    OffscreenSurface surface(screen, 134, 98);
    ReleaseDC(nullptr, screen);
    form.PaintTo(surface.Dc());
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
            TTimer timer;
            timer.Configure(1000, aligned);
            EXPECT_EQ(ErrorOf([&] { timer.SetEnabled(true); }),
                      (aligned ? AlignedAimCall() : std::wstring(L"SetTimer")) + L": " + outOfQuota);
        }
        // The clock window enables its timer while it is made: start-up ends with this error in its box.
        ClockForm* clock = nullptr;
        EXPECT_EQ(ErrorOf([&] { Application.CreateForm(clock); }), AlignedAimCall() + L": " + outOfQuota);
    }
    TTimer timer;
    timer.Configure(1000, true);
    EXPECT_EQ(ErrorOf([&] { timer.SetEnabled(true); }), L"no error") << "once Windows lets it";
}

TEST(WindowsFailure, ATimerThatCannotBeAimedAgainIsReportedInTheErrorBoxAndKeepsTicking) {
    InitializeApplication();
    std::wstring boxText;
    BoxAnswerer answerer(L"Час - Лумвар", boxText);
    TimerAims aims;
    TTimer timer;
    timer.Configure(1000, true);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) {
        ++ticks;
        aims.refuse = ticks == 1; // the aim of the second tick fails
        if (ticks == 3) {
            PostQuitMessage(0);
        }
    };
    timer.SetEnabled(true);
    const bool inTime = RunMessagesUntilQuit(15000);
    timer.SetEnabled(false);
    EXPECT_TRUE(inTime) << "ticks: " << ticks;
    const std::wstring text = AlignedAimCall() + L": " + SystemErrorText(ERROR_NOT_ENOUGH_QUOTA);
    EXPECT_EQ(boxText, text.back() == L'.' ? text : text + L".");
    EXPECT_EQ(ticks, 3) << "the tick whose aim failed ran, and the ticks went on";
}

TEST(WindowsFailure, ALayeredWindowWhoseOpacityCannotBeSetIsNotMade) {
    InitializeApplication();
    FaceForm form;
    ImportPatch refuse("SetLayeredWindowAttributes", reinterpret_cast<void*>(&SetLayeredWindowAttributesRefused));
    ASSERT_TRUE(refuse.Found());
    EXPECT_EQ(ErrorOf([&] { form.CreateWindowFor(FormOwner{}); }),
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
        FaceForm form;
        form.CreateWindowFor(FormOwner{});
        {
            ImportPatch refuse(c.call, c.standIn);
            ASSERT_TRUE(refuse.Found());
            EXPECT_EQ(ErrorOf([&] { WhitePixels(form); }), c.expected);
        }
        EXPECT_GT(WhitePixels(form), 20) << "the text on its picture";
    }
}

TEST(WindowsFailure, AMenuThatCannotBeMadeRaises) {
    InitializeApplication();
    TMenuItem close;
    close.Caption = L"Закрити";
    TPopupMenu menu;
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
