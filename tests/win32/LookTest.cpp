// The face and the open menu, pixel for pixel, at four screen resolutions and in high contrast: each picture is
// compared with what the clock drew when its look was last approved (a hash of its pixels, kept below). The clock is
// met only through its front door: made, shown, and sent the messages Windows would send it (a tick, WM_PRINTCLIENT,
// WM_DPICHANGED, WM_SETTINGCHANGE, WM_CONTEXTMENU and the menu's keys). With LUMVAR_LOOKS set to a folder, every
// picture is also written there (as PPM), to be looked at or compared with another build's.
#include "ImportPatch.h"
#include "WinTest.h"

#include "persist/SettingsFile.h"
#include "platform/core/Clock.h"
#include "ui/ClockWindow.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

constexpr UINT_PTR kTickTimer = 2;

// The pictures as approved, by name: FNV-1a over their rows of (red, green, blue).
const std::map<std::string, uint64_t> kApproved = {
    {"face-start-96", 0xef68fe1df7c9b52dull},
    {"face-start-120", 0xc78102d153e841cull},
    {"face-start-144", 0x88ee5ca83f483d18ull},
    {"face-start-192", 0x757737dff843ca1full},
    {"face-tick-96", 0xd91e558a51fe2936ull},
    {"face-tick-120", 0xd6e0ec7035efc471ull},
    {"face-tick-144", 0xdab19826a26ec679ull},
    {"face-tick-192", 0x3d7a9a9ada3df3e1ull},
    {"face-hour-96", 0xddf8c4f30bef3786ull},
    {"face-hour-120", 0x30c44f635181286ull},
    {"face-hour-144", 0x3e3b148fb3495709ull},
    {"face-hour-192", 0x3aa2ca38e4ff6974ull},
    {"face-contrast-96", 0xdb7111b250159cb0ull},
    {"face-contrast-144", 0xa472b89b8f642d83ull},
    {"face-contrast-over-96", 0xddf8c4f30bef3786ull},
    {"menu-open-96", 0xb1892f393ae91826ull},
    {"menu-first-96", 0x4fee1ed66b684943ull},
    {"menu-close-96", 0xc5e6651c85101f4full},
    {"menu-open-144", 0xee363708b1cf3b26ull},
    {"menu-first-144", 0x7188cc092dad8b7dull},
    {"menu-close-144", 0xd78cf157ee3f11aeull},
    {"menu-open-contrast-96", 0x9b0e2188484e331dull},
    {"menu-first-contrast-96", 0xda078f79291ce475ull},
    {"menu-close-contrast-96", 0x1afd50bc84067420ull},
    {"menu-open-contrast-144", 0x510ab95d6f4e2745ull},
    {"menu-first-contrast-144", 0x9cf6b4f0edeb6924ull},
    {"menu-close-contrast-144", 0x9f8d97185202ef2dull},
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // top row first

    uint64_t Hash() const {
        uint64_t hash = 14695981039346656037ull;
        for (const uint8_t byte : rgb) {
            hash = (hash ^ byte) * 1099511628211ull;
        }
        return hash;
    }
};

// What a device context shows in a rectangle, read through a bitmap of our own.
Picture Capture(HDC from, int left, int top, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(from);
    HBITMAP bitmap = CreateDIBSection(from, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, from, left, top, SRCCOPY);
    GdiFlush();
    Picture picture{width, height, {}};
    const auto* pixels = static_cast<const uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i) {
        picture.rgb.push_back(static_cast<uint8_t>(pixels[i] >> 16));
        picture.rgb.push_back(static_cast<uint8_t>(pixels[i] >> 8));
        picture.rgb.push_back(static_cast<uint8_t>(pixels[i]));
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return picture;
}

// The face as the window paints it for WM_PRINTCLIENT.
Picture Face(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    Picture picture = Capture(memory, 0, 0, client.right, client.bottom);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return picture;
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

bool highContrastOn = false;
ImportPatch* settingsPatch = nullptr;

BOOL WINAPI ReportHighContrast(UINT action, UINT size, PVOID value, UINT flags) {
    if (action == SPI_GETHIGHCONTRAST && value != nullptr) {
        auto& contrast = *static_cast<HIGHCONTRASTW*>(value);
        contrast.dwFlags = highContrastOn ? HCF_HIGHCONTRASTON | HCF_AVAILABLE : HCF_AVAILABLE;
        contrast.lpszDefaultScheme = nullptr;
        return TRUE;
    }
    return settingsPatch->Original<decltype(&SystemParametersInfoW)>()(action, size, value, flags);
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
        DeleteFileW(SettingsFilePath().c_str());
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

// The menu opened from the keyboard at the face's corner, then with its first item and "Закрити" highlighted by the
// arrow keys, each read off the menu's own window.
TEST_F(Look, TheOpenMenuAtTwoResolutionsAndInHighContrast) {
    ClockWindow clock;
    clock.Show();
    const HWND window = clock.Handle();
    // The menu opens at the face's corner; the mouse rests far from it, where it highlights no item.
    SetWindowPos(window, nullptr, 200, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 4, GetSystemMetrics(SM_CYSCREEN) - 4);
    for (const bool contrast : {false, true}) {
        Contrast(window, contrast);
        for (const int dpi : {96, 144}) {
            AtDpi(window, dpi);
            const std::string suffix = (contrast ? "contrast-" : "") + std::to_string(dpi);
            int step = 0;
            const Every steps(100, [&] {
                HWND menu = FindWindowW(L"#32768", nullptr);
                if (menu == nullptr || !IsWindowVisible(menu)) {
                    return;
                }
                RECT at{};
                GetWindowRect(menu, &at);
                HDC dc = GetWindowDC(menu);
                const Picture picture = Capture(dc, 0, 0, at.right - at.left, at.bottom - at.top);
                ReleaseDC(menu, dc);
                static const char* const kStates[] = {"open", "first", "close"};
                if (step < 3) {
                    Expect(std::string("menu-") + kStates[step] + "-" + suffix, picture);
                }
                ++step;
                if (step == 1) {
                    PostMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
                } else if (step == 2) {
                    for (int i = 0; i < 3; ++i) { // past the two other choices and a separator
                        PostMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
                    }
                } else {
                    EndMenu();
                }
            });
            const Deadline deadline(15000);
            SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), -1);
            EXPECT_FALSE(deadline.Expired());
            EXPECT_GE(step, 3) << suffix;
        }
    }
    Contrast(window, false);
}

} // namespace
