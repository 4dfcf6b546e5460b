// The face, the open menu and its submenus, pixel for pixel, at four screen resolutions, at each size the menu offers
// and in high contrast: each picture is compared with what the clock drew when its look was last approved (a hash of
// its pixels, kept below). The clock is met only through its front door: made, shown, and sent the messages Windows
// would send it (a tick, WM_PRINTCLIENT, WM_DPICHANGED, WM_SETTINGCHANGE, WM_CONTEXTMENU and the menu's keys). With
// LUMVAR_LOOKS set to a folder, every picture is also written there (as PPM), to be looked at or compared with another
// build's.
#include "HighContrastStandIn.h"
#include "ImportPatch.h"
#include "WinTest.h"

#include "persist/SettingsFile.h"
#include "platform/core/Clock.h"
#include "platform/core/Fnv.h"
#include "platform/win32/DrawnPicture.h"
#include "platform/win32/Handles.h"
#include "ui/ClockWindow.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

constexpr UINT_PTR kTickTimer = 2;

// The pictures as approved, by name: FNV-1a over their rows of (red, green, blue), in the test bed's colours and fonts
// (a new Windows 10 profile's, tests/bed/windows-desktop.reg).
const std::map<std::string, uint64_t> kApproved = {
    {"face-start-96", 0x14956a0935786e4ull},
    {"face-start-120", 0x54ee8f048f93c4a1ull},
    {"face-start-144", 0x5b68813bc8086eabull},
    {"face-start-192", 0x9a5780959ab2a1d3ull},
    {"face-tick-96", 0xd42bab939cb5c27ull},
    {"face-tick-120", 0x91a5e0f6e90738d8ull},
    {"face-tick-144", 0xd6b8c3e564a51a1eull},
    {"face-tick-192", 0x9818576ccbd80e97ull},
    {"face-hour-96", 0x514571bd48412abaull},
    {"face-hour-120", 0x4c59e345bc2dc89eull},
    {"face-hour-144", 0x8dd6d744c1896104ull},
    {"face-hour-192", 0xaf90e0a29639a072ull},
    {"face-contrast-96", 0xdb7111b250159cb0ull},
    {"face-contrast-144", 0xa472b89b8f642d83ull},
    {"face-contrast-over-96", 0x514571bd48412abaull},
    {"menu-open-96", 0xb2fb95042da27ed6ull},
    {"menu-first-96", 0x18a2ca79fea556bbull},
    {"menu-close-96", 0x8cf6cbbaab94e2c5ull},
    {"menu-open-144", 0x3e2e2cb163175ebull},
    {"menu-first-144", 0xa678be3176f48072ull},
    {"menu-close-144", 0x50dfe2a3bf0f3230ull},
    {"menu-open-contrast-96", 0x115d5d3051a94f2bull},
    {"menu-first-contrast-96", 0xb34aab8aaca094fdull},
    {"menu-close-contrast-96", 0x67a9857df71e1d5full},
    {"menu-open-contrast-144", 0xd2f9ae0ce6ea7c9ull},
    {"menu-first-contrast-144", 0xa3a921ff15a55299ull},
    {"menu-close-contrast-144", 0xe5b8eb2c8d47c453ull},
    {"menu-size-96", 0x9167504693d8bc54ull},
    {"submenu-size-96", 0xcdfa1cdff4faf2e6ull},
    {"submenu-transparency-96", 0x5f3cafc3ec417787ull},
    {"menu-size-144", 0x99f75842a635155ull},
    {"submenu-size-144", 0x22e9d47ad634c722ull},
    {"submenu-transparency-144", 0xf59addeee04cef8dull},
    {"menu-size-contrast-96", 0x8973e283425668e1ull},
    {"submenu-size-contrast-96", 0xb7c697d05104a169ull},
    {"submenu-transparency-contrast-96", 0x1144a00d99273607ull},
    {"menu-size-contrast-144", 0x69fe9b400e35512full},
    {"submenu-size-contrast-144", 0x57cd66f5272c0ff8ull},
    {"submenu-transparency-contrast-144", 0x667ebfdcfdd46c4full},
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // top row first

    uint64_t Hash() const { return Fnv1a(std::string_view(reinterpret_cast<const char*>(rgb.data()), rgb.size())); }
};

// What a device context shows in a rectangle, read through a bitmap of our own.
Picture Capture(HDC from, int left, int top, int width, int height) {
    PixelBitmap copy(from, width, height);
    UniqueMemoryDc memory(CreateCompatibleDC(from));
    {
        ScopedSelect selected(memory.Get(), copy.bitmap.Get());
        BitBlt(memory.Get(), 0, 0, width, height, from, left, top, SRCCOPY);
    }
    GdiFlush();
    Picture picture{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        picture.rgb.push_back(static_cast<uint8_t>(copy.pixels[i] >> 16));
        picture.rgb.push_back(static_cast<uint8_t>(copy.pixels[i] >> 8));
        picture.rgb.push_back(static_cast<uint8_t>(copy.pixels[i]));
    }
    return picture;
}

// The face as the window paints it for WM_PRINTCLIENT.
Picture Face(HWND window) {
    const PaintedFace face(window);
    return Capture(face.Dc(), 0, 0, face.Width(), face.Height());
}

void Keep(const std::string& name, const Picture& picture) {
    const char* folder = std::getenv("LUMVAR_LOOKS");
    if (folder == nullptr) {
        return;
    }
    const std::string path = std::string(folder) + "\\" + name + ".ppm";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fprintf(file, "P6\n%d %d\n255\n", picture.width, picture.height);
        std::fwrite(picture.rgb.data(), 1, picture.rgb.size(), file);
        std::fclose(file);
    }
}

class Look : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        InitializeApplication();
        SetCurrentFormatSettings(FormatSettings{});
    }
    static void TearDownTestSuite() { SetCurrentFormatSettings(LoadUserFormatSettings()); }

    void SetUp() override {
        patch_.emplace("SystemParametersInfoW", reinterpret_cast<void*>(&ReportHighContrast));
        settingsPatch = &*patch_;
        highContrastOn = false;
        SetNowSource([] { return LocalTime{2026, 12, 15, 14, 5, 9, 30}; });
    }
    void TearDown() override {
        SetNowSource({});
        patch_.reset();
        settingsPatch = nullptr;
        DeleteFileW(ClockSettingsPlaces().beside.c_str());
    }

    // Compares a picture with the approved one, and keeps it where asked.
    void Expect(const std::string& name, const Picture& picture) {
        Keep(name, picture);
        seen_[name] = picture.Hash();
        const auto approved = kApproved.find(name);
        if (approved == kApproved.end()) {
            ADD_FAILURE() << "no approved look for " << name << ": {\"" << name << "\", 0x" << std::hex
                          << picture.Hash() << "ull},";
        } else {
            EXPECT_EQ(picture.Hash(), approved->second) << name << " differs from its approved look: {\"" << name
                                                        << "\", 0x" << std::hex << picture.Hash() << "ull},";
        }
    }

    static void AtDpi(HWND window, int dpi) {
        RECT at{};
        GetWindowRect(window, &at);
        RECT suggested{at.left, at.top, at.left + (134 * dpi + 48) / 96, at.top + (98 * dpi + 48) / 96};
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }

    // What a test does with the menu's windows shown and its pictures' suffix; true once it is done with the menu.
    using MenuStep = std::function<bool(const std::vector<HWND>&, const std::string&)>;
    static void EachMenuLook(HWND window, const MenuStep& step);

    static void Contrast(HWND window, bool on) {
        highContrastOn = on;
        SendMessageW(window, on ? WM_SETTINGCHANGE : WM_SYSCOLORCHANGE, on ? SPI_SETHIGHCONTRAST : 0, 0);
    }

    static void Ticks(HWND window, int count) {
        for (int i = 0; i < count; ++i) {
            SendMessageW(window, WM_TIMER, kTickTimer, 0);
        }
    }

    std::optional<ImportPatch> patch_;
    std::map<std::string, uint64_t> seen_;
};

TEST_F(Look, TheFaceAtEveryResolutionAndInHighContrast) {
    ClockWindow clock;
    clock.Show();
    const HWND window = clock.Handle();
    for (const int dpi : {96, 120, 144, 192}) {
        AtDpi(window, dpi);
        Expect("face-start-" + std::to_string(dpi), Face(window));
    }
    Ticks(window, 1);
    for (const int dpi : {96, 120, 144, 192}) {
        AtDpi(window, dpi);
        Expect("face-tick-" + std::to_string(dpi), Face(window));
    }
    Ticks(window, 3644); // an hour and 44 ticks after start: the hours shown, the needle three quarters along
    for (const int dpi : {96, 120, 144, 192}) {
        AtDpi(window, dpi);
        Expect("face-hour-" + std::to_string(dpi), Face(window));
    }
    Contrast(window, true);
    for (const int dpi : {96, 144}) {
        AtDpi(window, dpi);
        Expect("face-contrast-" + std::to_string(dpi), Face(window));
    }
    Contrast(window, false);
    AtDpi(window, 96);
    Expect("face-contrast-over-96", Face(window));
}

// A size chosen from the menu draws the face as a screen of that much more resolution would: at 96 DPI, 125 % is the
// face at 120 DPI, pixel for pixel, 150 % at 144 and 200 % at 192; and 100 % the face as it was.
TEST_F(Look, EachSizeIsTheFaceAtThatMuchMoreResolution) {
    ClockWindow clock;
    clock.Show();
    const HWND window = clock.Handle();
    AtDpi(window, 96);
    for (const auto& [size, looksAt] : {std::pair{L"125 %", 120}, {L"150 %", 144}, {L"200 %", 192}, {L"100 %", 96}}) {
        ASSERT_TRUE(ChooseFromMenu(window, {L"Розмір", size}));
        Expect("face-start-" + std::to_string(looksAt), Face(window));
    }
}

// The menu's windows Windows shows, the menu first and then an open submenu.
std::vector<HWND> ShownMenus() {
    std::vector<HWND> menus;
    for (HWND menu = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); menu != nullptr;
         menu = FindWindowExW(nullptr, menu, L"#32768", nullptr)) {
        if (IsWindowVisible(menu)) {
            menus.insert(menus.begin(), menu); // a window shown later is found earlier
        }
    }
    return menus;
}

// A menu's window as it shows, frame and all.
Picture MenuPicture(HWND menu) {
    RECT at{};
    GetWindowRect(menu, &at);
    HDC dc = GetWindowDC(menu);
    Picture picture = Capture(dc, 0, 0, at.right - at.left, at.bottom - at.top);
    ReleaseDC(menu, dc);
    return picture;
}

// Opens the menu from the keyboard at the face's corner, plain and in high contrast, at 96 and 144 DPI, and calls
// `step` with the windows of the menu shown and the pictures' suffix until it says the menu is done with (it ends the
// menu then). The mouse rests far from the menu, where it highlights no item.
void Look::EachMenuLook(HWND window, const MenuStep& step) {
    SetWindowPos(window, nullptr, 200, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 4, GetSystemMetrics(SM_CYSCREEN) - 4);
    for (const bool contrast : {false, true}) {
        Contrast(window, contrast);
        for (const int dpi : {96, 144}) {
            AtDpi(window, dpi);
            const std::string suffix = (contrast ? "contrast-" : "") + std::to_string(dpi);
            bool done = false;
            const Every steps(100, [&] {
                const std::vector<HWND> menus = ShownMenus();
                if (!done && !menus.empty() && step(menus, suffix)) {
                    done = true;
                    EndMenu();
                }
            });
            const Deadline deadline(15000);
            SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), -1);
            EXPECT_FALSE(deadline.Expired());
            EXPECT_TRUE(done) << suffix;
        }
    }
    Contrast(window, false);
}

// The menu, then with its first item and "Закрити" highlighted by the arrow keys, each read off the menu's own window.
TEST_F(Look, TheOpenMenuAtTwoResolutionsAndInHighContrast) {
    ClockWindow clock;
    clock.Show();
    const HWND window = clock.Handle();
    int step = 0;
    EachMenuLook(window, [&](const std::vector<HWND>& menus, const std::string& suffix) {
        static const char* const kStates[] = {"open", "first", "close"};
        Expect(std::string("menu-") + kStates[step] + "-" + suffix, MenuPicture(menus.front()));
        step = (step + 1) % 3;
        const int close = DownsTo(MenuOf(menus.front()), L"Закрити");
        if (step != 0) {                                       // no key is left over for the next menu
            PostKey(window, Key::Down, step == 1 ? 1 : close); // the first item, then "Закрити"
        }
        return step == 0;
    });
}

// The submenus opened from the keyboard, as Windows shows them: Down to "Розмір" and Right opens its values, the one
// chosen marked; Left closes it again, and Down and Right open "Прозорість". Each picture is read off the menu's own
// window: the menu with the submenu's item highlighted, and the submenu.
TEST_F(Look, TheSubmenusAtTwoResolutionsAndInHighContrast) {
    ClockWindow clock;
    clock.Show();
    const HWND window = clock.Handle();
    int step = 0;
    EachMenuLook(window, [&](const std::vector<HWND>& menus, const std::string& suffix) {
        const bool submenuShown = menus.size() == 2;
        const HMENU menu = MenuOf(menus.front());
        const int size = DownsTo(menu, L"Розмір");
        if (step == 0) {
            PostKey(window, Key::Down, size + 1); // from no item highlighted to "Розмір"
            PostKey(window, Key::Right);
        } else if (step == 1 && submenuShown) {
            Expect("menu-size-" + suffix, MenuPicture(menus.front()));
            Expect("submenu-size-" + suffix, MenuPicture(menus.back()));
            PostKey(window, Key::Left);
        } else if (step == 2 && !submenuShown) { // Left closed it, and the menu stays
            PostKey(window, Key::Down, DownsTo(menu, L"Прозорість") - size);
            PostKey(window, Key::Right);
        } else if (step == 3 && submenuShown) {
            Expect("submenu-transparency-" + suffix, MenuPicture(menus.back()));
        } else {
            return false; // what the last keys bring has not shown yet
        }
        step = (step + 1) % 4;
        return step == 0;
    });
}

} // namespace
