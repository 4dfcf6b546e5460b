// What a screen reader finds in the real clock window, asked in-process through the same calls a screen reader makes
// (AccessibleObjectFromWindow, then the object's own methods), and the events the clock raises for it. High contrast,
// which Wine does not implement, is reported by a stand-in of the system's settings call that only this test program
// has; the message that tells the window is the real one.
#include "DrivenClockTest.h"
#include "HighContrastStandIn.h"
#include "ImportPatch.h"
#include "WinTest.h"

#include "platform/win32/LocaleSettings.h"

#include <oleacc.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

constexpr IID kIAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
constexpr long kDateLine = 1, kTimeLine = 2, kDial = 3, kElapsed = 4, kHours = 5, kMinutes = 6;

VARIANT Child(long id) {
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// The clock window's accessible object, as a screen reader gets it.
class Reader {
public:
    explicit Reader(HWND window) {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                   reinterpret_cast<void**>(&object_));
    }
    ~Reader() {
        if (object_ != nullptr) {
            object_->Release();
        }
        CoUninitialize();
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    IAccessible* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    std::wstring Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), long id) const {
        BSTR text = nullptr;
        const HRESULT result = (object_->*get)(Child(id), &text);
        std::wstring value = result == S_OK && text != nullptr ? std::wstring(text) : L"<none>";
        SysFreeString(text);
        return value;
    }
    std::wstring Name(long id) const { return Text(&IAccessible::get_accName, id); }
    std::wstring Value(long id) const { return Text(&IAccessible::get_accValue, id); }
    long Number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), long id) const {
        VARIANT number{};
        return (object_->*get)(Child(id), &number) == S_OK && number.vt == VT_I4 ? number.lVal : -1;
    }
    long Navigate(long direction, long from) const {
        VARIANT to{};
        return object_->accNavigate(direction, Child(from), &to) == S_OK && to.vt == VT_I4 ? to.lVal : -1;
    }

private:
    IAccessible* object_ = nullptr;
};

using Accessibility = DrivenClockTest;

TEST_F(Accessibility, TheFaceReadsAsAClockWhoseChildrenAreItsTextsInReadingOrder) {
    DrivenClock driven({2026, 12, 15, 14, 5, 8, 30});
    driven.Tick();
    Reader reader(driven.Clock().Handle());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader.Number(&IAccessible::get_accRole, CHILDID_SELF), ROLE_SYSTEM_CLOCK);
    EXPECT_EQ(reader.Name(CHILDID_SELF), L"Час - Лумвар");
    EXPECT_EQ(reader.Value(CHILDID_SELF), L"14:05:09, 15 ч.  12 міс.   2026");

    long count = 0;
    ASSERT_EQ(reader->get_accChildCount(&count), S_OK);
    ASSERT_EQ(count, static_cast<long>(std::size(kFaceChildrenAfterATick)));
    for (long id = 1; id <= count; ++id) {
        const FaceChild& child = kFaceChildrenAfterATick[id - 1];
        SCOPED_TRACE(id);
        EXPECT_EQ(reader.Name(id), child.name);
        EXPECT_EQ(reader.Number(&IAccessible::get_accRole, id), child.dial ? ROLE_SYSTEM_DIAL : ROLE_SYSTEM_STATICTEXT);
        EXPECT_EQ(reader.Value(id), child.dial ? L"1" : L"<none>");
        EXPECT_EQ(reader.Text(&IAccessible::get_accDescription, id), child.hint != nullptr ? child.hint : L"<none>");
        EXPECT_EQ((reader.Number(&IAccessible::get_accState, id) & STATE_SYSTEM_INVISIBLE) == 0, child.shown);
    }

    // The time line where the face shows it, and found there by a point.
    RECT window{};
    GetWindowRect(driven.Clock().Handle(), &window);
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(reader->accLocation(&left, &top, &width, &height, Child(kTimeLine)), S_OK);
    EXPECT_EQ(std::make_pair(left - window.left, top - window.top), std::make_pair(7L, 28L));
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(120L, 19L));
    VARIANT hit{};
    ASSERT_EQ(reader->accHitTest(left + 60, top + 9, &hit), S_OK);
    EXPECT_EQ(hit.lVal, kTimeLine);
    ASSERT_EQ(reader->accHitTest(window.left + 60, window.top + 19, &hit), S_OK); // the upper separator
    EXPECT_EQ(hit.lVal, CHILDID_SELF);
}

TEST_F(Accessibility, AReviewCursorWalksTheShownTextsAndTheObjectAnswersFromTheFaceAsItIsNow) {
    DrivenClock driven({2026, 12, 15, 14, 0, 0, 30});
    Reader reader(driven.Clock().Handle());
    ASSERT_TRUE(reader);
    auto walk = [&] {
        std::vector<long> ids;
        for (long id = reader.Navigate(NAVDIR_FIRSTCHILD, CHILDID_SELF); id > 0 && ids.size() < 20;
             id = reader.Navigate(NAVDIR_NEXT, id)) {
            ids.push_back(id);
        }
        return ids;
    };
    EXPECT_EQ(walk(), (std::vector<long>{1, 2, 3, 4, 6})) << "the hidden hours are skipped";
    EXPECT_EQ(reader.Navigate(NAVDIR_LASTCHILD, CHILDID_SELF), kMinutes);
    EXPECT_EQ(reader.Navigate(NAVDIR_PREVIOUS, kMinutes), kElapsed);
    // Where the hours' count and unit are drawn over the label and the minutes, a point finds what shows there, as a
    // click there would.
    RECT window{};
    GetWindowRect(driven.Clock().Handle(), &window);
    const auto hitAt = [&](int x, int y) {
        VARIANT hit{};
        EXPECT_EQ(reader->accHitTest(window.left + x, window.top + y, &hit), S_OK);
        return hit.lVal;
    };
    EXPECT_EQ(hitAt(65, 87), kElapsed) << "no hours counted yet: the label";
    EXPECT_EQ(hitAt(115, 87), kMinutes) << "the minutes' unit, read with them";
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(reader->accLocation(&left, &top, &width, &height, Child(kMinutes)), S_OK);
    EXPECT_EQ(std::make_pair(left - window.left, width), std::make_pair(88L, 128L - 88L)) << "the count and its unit";

    for (int tick = 0; tick < 3600; ++tick) {
        driven.Tick();
    }
    EXPECT_EQ(walk(), (std::vector<long>{1, 2, 3, 4, 5, 6})) << "the first hour counted: shown";
    EXPECT_EQ(reader.Name(kHours), L"1 година");
    EXPECT_EQ(reader.Name(kMinutes), L"0 хвилин");
    EXPECT_EQ(reader.Name(kTimeLine), L"15:00:00");
    EXPECT_EQ(reader.Value(kDial), L"0");
    EXPECT_EQ(hitAt(65, 87), kHours) << "the hours' count, drawn over the label's end";
    EXPECT_EQ(hitAt(88, 87), kHours) << "the hours' unit, drawn over the minutes' first column, read with the hours";
}

// The events a screen reader listening to this process gets, while the clock is driven.
struct Heard {
    DWORD event;
    LONG child;
    bool operator==(const Heard& other) const { return event == other.event && child == other.child; }
};
std::vector<Heard> heard;
HWND heardFrom = nullptr;

void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (window == heardFrom && object == OBJID_CLIENT) {
        heard.push_back({event, child});
    }
}

std::vector<Heard> Listen(DrivenClock& driven, const std::function<void()>& drive) {
    heard.clear();
    heardFrom = driven.Clock().Handle();
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_NAMECHANGE, nullptr, Hear,
                                         GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    drive();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) { // the events come as messages
        DispatchMessageW(&message);
    }
    UnhookWinEvent(hook);
    std::vector<Heard> events;
    for (const Heard& h : heard) {
        if (h.event == EVENT_OBJECT_SHOW || h.event == EVENT_OBJECT_NAMECHANGE || h.event == EVENT_OBJECT_VALUECHANGE) {
            events.push_back(h);
        }
    }
    return events;
}

TEST_F(Accessibility, ChangesAreAnnouncedForTheDateAndTheCountersButNeverForTheTimeEachSecond) {
    DrivenClock driven({2026, 12, 15, 23, 58, 59, 30});
    EXPECT_EQ(Listen(driven,
                     [&] {
                         for (int i = 0; i < 59; ++i) {
                             driven.Tick();
                         }
                     }),
              std::vector<Heard>{})
        << "59 seconds: nothing";
    EXPECT_EQ(Listen(driven, [&] { driven.Tick(); }), (std::vector<Heard>{{EVENT_OBJECT_NAMECHANGE, kMinutes}}))
        << "the sixtieth: a minute";
    EXPECT_EQ(Listen(driven, [&] { driven.Tick(); }), (std::vector<Heard>{{EVENT_OBJECT_NAMECHANGE, kDateLine}}))
        << "midnight: the date";
    driven.SetWallClock({2026, 12, 18, 9, 0, 0, 30});
    EXPECT_EQ(Listen(driven, [&] { driven.Send(WM_TIMECHANGE); }),
              (std::vector<Heard>{{EVENT_OBJECT_NAMECHANGE, kDateLine}}))
        << "a jump to another day";
    EXPECT_EQ(Listen(driven,
                     [&] {
                         for (int i = 0; i < 58 * 60 + 58; ++i) {
                             driven.Tick();
                         }
                     }),
              std::vector<Heard>(58, Heard{EVENT_OBJECT_NAMECHANGE, kMinutes}))
        << "a minute each minute";
    EXPECT_EQ(Listen(driven, [&] { driven.Tick(); }),
              (std::vector<Heard>{
                  {EVENT_OBJECT_NAMECHANGE, kMinutes}, {EVENT_OBJECT_SHOW, kHours}, {EVENT_OBJECT_NAMECHANGE, kHours}}))
        << "the first hour: the minutes from nought, the hours shown, never their unit alone";
}

TEST_F(Accessibility, AnObjectHeldAfterTheWindowIsGoneAnswersNothing) {
    IAccessible* held = nullptr;
    {
        DrivenClock driven;
        Reader reader(driven.Clock().Handle());
        ASSERT_TRUE(reader);
        held = reader.operator->();
        held->AddRef();
    }
    long count = 0;
    EXPECT_EQ(held->get_accChildCount(&count), RPC_E_DISCONNECTED);
    BSTR name = nullptr;
    EXPECT_EQ(held->get_accName(Child(CHILDID_SELF), &name), RPC_E_DISCONNECTED);
    held->Release();
}

// The menu as Windows holds it while it is open, from the top, with its submenus, after a few choices made by their
// texts: each owner-drawn item's data begins with its name as Windows' menu proxy reads it for both screen-reader
// interfaces (MSAAMENUINFO), the very text Windows holds for the item, and a separator has none; the choices made, and
// the chime that is on until switched off, are ticked and nothing else is; a submenu holds radio items, one of them
// chosen; "Закрити" is the default item and the credits line cannot be chosen. Wine has no menu proxy of its own to ask
// from another process, so the menu is read here as that proxy reads it.
TEST_F(Accessibility, TheMenuReadsAsItShowsWithTheTicksOfTheChoicesMade) {
    DrivenClock driven;
    for (const MenuPath chosen : {MenuPath{L"Автозагрузка з Windows"}, MenuPath{L"Закріпити на місці"},
                                  MenuPath{L"Розмір", L"150 %"}, MenuPath{L"Прозорість", L"50 %"}}) {
        ASSERT_TRUE(ChooseFromMenu(driven.Window(), chosen)) << *chosen.begin();
    }
    // The menu's items, each followed by its submenu's, and whether each is a submenu's.
    std::vector<std::pair<HeldMenuItem, bool>> items;
    WithMenuOpen(driven.Window(), [&](HMENU menu) {
        for (const HeldMenuItem& item : ItemsOf(menu)) {
            items.emplace_back(item, false);
            if (item.submenu != nullptr) {
                for (const HeldMenuItem& inner : ItemsOf(item.submenu)) {
                    items.emplace_back(inner, true);
                }
            }
        }
        EndMenu();
        return true;
    });
    std::vector<std::wstring> ticked, defaults, disabled;
    std::map<std::wstring, int> chosenInSubmenu;
    std::wstring submenu;
    int submenus = 0;
    for (const auto& [item, inSubmenu] : items) {
        SCOPED_TRACE(testing::Message() << "item " << item.text);
        EXPECT_TRUE(item.type & MFT_OWNERDRAW);
        ASSERT_NE(item.data, 0u);
        const auto& named = *reinterpret_cast<const MSAAMENUINFO*>(item.data);
        if ((item.type & MFT_SEPARATOR) != 0) {
            EXPECT_FALSE(inSubmenu);
            EXPECT_EQ(named.cchWText, 0u) << "a separator has no name";
            continue;
        }
        EXPECT_EQ(named.dwMSAASignature, static_cast<DWORD>(MSAA_MENU_SIG));
        ASSERT_NE(named.pszWText, nullptr);
        EXPECT_FALSE(item.text.empty());
        EXPECT_EQ(std::wstring(named.pszWText, named.cchWText), item.text) << "named as Windows holds it";
        EXPECT_EQ(named.pszWText[named.cchWText], L'\0');
        EXPECT_EQ((item.type & MFT_RADIOCHECK) != 0, inSubmenu) << "a submenu's items are radio items";
        if (item.submenu != nullptr) {
            submenu = item.text;
            ++submenus;
            chosenInSubmenu[submenu] = 0;
        }
        if ((item.state & MFS_CHECKED) != 0) {
            (inSubmenu ? chosenInSubmenu[submenu] : chosenInSubmenu[L""]) += 1;
            ticked.push_back(inSubmenu ? submenu + L" > " + item.text : item.text);
        }
        if ((item.state & MFS_DEFAULT) != 0) {
            defaults.push_back(item.text);
        }
        if ((item.state & MFS_DISABLED) != 0) {
            disabled.push_back(item.text);
        }
    }
    EXPECT_EQ(ticked, (std::vector<std::wstring>{L"Автозагрузка з Windows", L"Щогодинний сигнал", L"Закріпити на місці",
                                                 L"Розмір > 150 %", L"Прозорість > 50 %"}));
    EXPECT_EQ(submenus, 2);
    for (const auto& [text, chosen] : chosenInSubmenu) {
        if (!text.empty()) {
            EXPECT_EQ(chosen, 1) << "one value chosen in " << text;
        }
    }
    EXPECT_EQ(defaults, std::vector<std::wstring>{L"Закрити"});
    ASSERT_EQ(disabled.size(), 1u);
    EXPECT_EQ(disabled.front().rfind(L"Час - Лумвар ", 0), 0u) << "the credits line, last";
    EXPECT_EQ(items.back().first.text, disabled.front());
}

// The data of the menu's item of that text, as Windows holds it (of a submenu's, with the submenu's text first).
ULONG_PTR ItemDataOf(HWND window, const wchar_t* text, const wchar_t* submenu = nullptr) {
    for (const HeldMenuItem& item : MenuAsShown(window, submenu)) {
        if (item.text == text) {
            return item.data;
        }
    }
    ADD_FAILURE() << "no item " << text;
    return 0;
}

// Whether a colour lies on the way from one colour to another, as a smoothed edge between the two does.
bool Between(COLORREF pixel, COLORREF from, COLORREF to) {
    double share = -1;
    for (const int shift : {0, 8, 16}) {
        const int p = (pixel >> shift) & 0xFF, f = (from >> shift) & 0xFF, t = (to >> shift) & 0xFF;
        if (f == t) {
            if (p != f) {
                return false;
            }
            continue;
        }
        const double s = double(p - f) / (t - f);
        if (s < 0 || s > 1 || (share >= 0 && std::abs(s - share) > 0.05)) {
            return false;
        }
        share = s;
    }
    return true;
}

BYTE Alpha(HWND window) {
    BYTE alpha = 0;
    GetLayeredWindowAttributes(window, nullptr, &alpha, nullptr);
    return alpha;
}

TEST_F(Accessibility, InHighContrastTheFaceIsOpaqueInTheSystemColoursAndAsBeforeWhenItEnds) {
    ImportPatch patch("SystemParametersInfoW", reinterpret_cast<void*>(&ReportHighContrast));
    settingsPatch = &patch;
    highContrastOn = false;
    DrivenClock driven({2026, 12, 15, 14, 5, 0, 30});
    driven.Tick();
    ClockWindow& clock = driven.Clock();
    const COLORREF frame = RGB(213, 213, 219), window = GetSysColor(COLOR_WINDOW), text = GetSysColor(COLOR_WINDOWTEXT);
    const PaintedFace before(clock.Handle());
    ASSERT_EQ(before.At(1, 50), frame);
    ASSERT_EQ(Alpha(clock.Handle()), 180);
    ASSERT_TRUE(ChooseFromMenu(clock.Handle(), {L"Прозорість", L"50 %"}));
    ASSERT_EQ(Alpha(clock.Handle()), 128) << "the transparency chosen";

    highContrastOn = true;
    driven.Send(WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST);
    EXPECT_EQ(Alpha(clock.Handle()), 255) << "opaque";
    const PaintedFace contrast(clock.Handle());
    for (const POINT at : {POINT{1, 50}, POINT{60, 0}, POINT{60, 19}, POINT{8, 53}, POINT{96, 71}}) {
        EXPECT_EQ(contrast.At(at.x, at.y), window)
            << "no picture, the dial filled in the window colour: " << at.x << ", " << at.y;
    }
    EXPECT_EQ(contrast.At(6, 60), text) << "the dial's border";
    int inked = 0, paper = 0;
    for (int y = 28; y < 47; ++y) {
        for (int x = 7; x < 127; ++x) {
            const COLORREF pixel = contrast.At(x, y);
            EXPECT_TRUE(Between(pixel, window, text))
                << "the text's smoothed edges mix only the two: " << x << ", " << y;
            inked += pixel == text;
            paper += pixel == window;
        }
    }
    EXPECT_GT(inked, 40) << "the time in the window text colour";
    EXPECT_GT(paper, 120 * 19 / 2) << "on the window colour";

    // The menu in the system's menu colours: an item, and a highlighted one.
    const ULONG_PTR closeItem = ItemDataOf(clock.Handle(), L"Закрити");
    const ULONG_PTR sizeItem = ItemDataOf(clock.Handle(), L"Розмір");
    const ULONG_PTR halfItem = ItemDataOf(clock.Handle(), L"50 %", L"Прозорість");
    const HDC screen = GetDC(nullptr);
    OffscreenSurface menu(screen, 200, 22);
    ReleaseDC(nullptr, screen);
    for (const bool selected : {false, true}) {
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.itemData = closeItem;
        draw.itemState = selected ? ODS_SELECTED : 0;
        draw.hDC = menu.Dc();
        draw.rcItem = RECT{0, 0, 200, 22};
        driven.Send(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
        EXPECT_EQ(GetPixel(menu.Dc(), 190, 11) & 0xFFFFFF, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    }
    // A submenu's arrow, and the dot of a submenu's chosen value, in the menu's text colour.
    for (const auto& [data, at] : {std::pair{sizeItem, POINT{190, 11}}, {halfItem, {11, 11}}}) {
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.itemData = data;
        draw.itemState = ODS_CHECKED;
        draw.hDC = menu.Dc();
        draw.rcItem = RECT{0, 0, 200, 22};
        const int saved = SaveDC(menu.Dc()); // a submenu's item leaves itself clipped out of the menu's device context
        driven.Send(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
        RestoreDC(menu.Dc(), saved);
        EXPECT_EQ(GetPixel(menu.Dc(), at.x, at.y) & 0xFFFFFF, GetSysColor(COLOR_MENUTEXT)) << at.x;
    }

    highContrastOn = false;
    driven.Send(WM_SYSCOLORCHANGE);
    EXPECT_EQ(Alpha(clock.Handle()), 128) << "as chosen again";
    const PaintedFace after(clock.Handle());
    for (int y = 0; y < 98; y += 7) {
        for (int x = 0; x < 134; x += 5) {
            ASSERT_EQ(after.At(x, y), before.At(x, y)) << "the face as it was: " << x << ", " << y;
        }
    }
}

} // namespace
