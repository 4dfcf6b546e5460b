// How well the menu's lines and the dial's percentage read, measured on what the real clock window paints, in colour
// schemes Wine cannot show end to end: high contrast (which Wine does not implement; a stand-in of the system's
// settings call reports it on), and schemes changed while the clock runs (Wine keeps a program's colours as they were
// when it started, whatever another program sets). The colours come from a stand-in of GetSysColor in this program's
// imports, the one the clock's code calls; WM_SETTINGCHANGE and WM_SYSCOLORCHANGE tell the window, as Windows does. A
// line's contrast is its text's colour at the core of a glyph against the background beneath it (see ReadText).
#include "platform/core/Contrast.h"

#include "HighContrastStandIn.h"
#include "ImportPatch.h"
#include "WinTest.h"

#include "face/FaceLayout.h"
#include "face/FacePainter.h"
#include "menu/ContextMenu.h"
#include "platform/core/Clock.h"
#include "platform/core/Scale.h"
#include "platform/win32/ColorRef.h"
#include "ui/ClockWindow.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

using Scheme = std::map<int, COLORREF>; // what differs from the system's colours, by COLOR_ index

// Windows 10's two high-contrast themes, as their menus and highlights have them.
const Scheme kHighContrastBlack = {{COLOR_MENU, RGB(0, 0, 0)},
                                   {COLOR_MENUTEXT, RGB(255, 255, 255)},
                                   {COLOR_GRAYTEXT, RGB(63, 242, 63)},
                                   {COLOR_HIGHLIGHT, RGB(26, 235, 255)},
                                   {COLOR_HIGHLIGHTTEXT, RGB(0, 0, 0)},
                                   {COLOR_WINDOW, RGB(0, 0, 0)},
                                   {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
                                   {COLOR_GRADIENTACTIVECAPTION, RGB(0, 0, 0)}};
const Scheme kHighContrastWhite = {
    {COLOR_MENU, RGB(255, 255, 255)},          {COLOR_MENUTEXT, RGB(0, 0, 0)},
    {COLOR_GRAYTEXT, RGB(96, 0, 0)},           {COLOR_HIGHLIGHT, RGB(55, 0, 110)},
    {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)}, {COLOR_WINDOW, RGB(255, 255, 255)},
    {COLOR_WINDOWTEXT, RGB(0, 0, 0)},          {COLOR_GRADIENTACTIVECAPTION, RGB(255, 255, 255)}};
// The caption colours of a new Windows 10/11 profile, of Wine, and of a dark accent colour ("Navy blue") in the title
// bars, with their grey text.
const Scheme kWindows = {{COLOR_GRADIENTACTIVECAPTION, RGB(185, 209, 234)},
                         {COLOR_GRAYTEXT, RGB(109, 109, 109)},
                         {COLOR_MENU, RGB(240, 240, 240)},
                         {COLOR_MENUBAR, RGB(240, 240, 240)}};
const Scheme kWine = {{COLOR_GRADIENTACTIVECAPTION, RGB(50, 150, 250)},
                      {COLOR_GRAYTEXT, RGB(166, 166, 166)},
                      {COLOR_MENU, RGB(255, 255, 255)},
                      {COLOR_MENUBAR, RGB(255, 255, 255)}};
const Scheme kDarkAccent = {{COLOR_GRADIENTACTIVECAPTION, RGB(0, 99, 177)}, {COLOR_GRAYTEXT, RGB(109, 109, 109)}};

const Scheme* scheme = nullptr;
ImportPatch* colorPatch = nullptr;

DWORD WINAPI SchemeColor(int index) {
    if (scheme != nullptr) {
        const auto found = scheme->find(index);
        if (found != scheme->end()) {
            return found->second;
        }
    }
    return colorPatch->Original<decltype(&GetSysColor)>()(index);
}

// A painted line's text colour, the background that counts and their contrast.
struct Reading {
    Rgb text;
    Rgb background;
    double contrast = 0;
};

std::string Utf8(const std::wstring& text) {
    std::string out(static_cast<size_t>(4 * text.size() + 1), '\0');
    out.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                                       out.data(), static_cast<int>(out.size()), nullptr, nullptr)));
    return out;
}

std::string Describe(const Reading& reading) {
    char said[96];
    std::snprintf(said, sizeof said, "%.2f:1 (%d %d %d on %d %d %d)", reading.contrast, reading.text.red,
                  reading.text.green, reading.text.blue, reading.background.red, reading.background.green,
                  reading.background.blue);
    return said;
}

// The text in an area of a device context, against what lies beneath each pixel (a function of its place): of the
// colours that a tenth or more of the pixels that differ from what lies beneath them have, the one that differs most
// (the glyphs' cores, painted whole; a smoothed edge has many shades, each on few pixels), against the background of
// the pixel of that colour where it reads least.
template <typename Beneath> std::optional<Reading> ReadText(HDC dc, const RECT& area, const Beneath& beneath) {
    std::map<COLORREF, int> inked;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF pixel = GetPixel(dc, x, y) & 0xFFFFFF;
            inked[pixel] += ContrastRatio(RgbOf(pixel), beneath(x, y)) > 1.1 ? 1 : 0;
        }
    }
    int ink = 0;
    for (const auto& [color, pixels] : inked) {
        ink += pixels;
    }
    // Of the shades on a tenth of the ink or more, the one that differs most from what lies beneath it.
    const auto differs = [&](COLORREF color) { return ContrastRatio(RgbOf(color), beneath(area.left, area.top)); };
    auto core = inked.end();
    for (auto shade = inked.begin(); shade != inked.end(); ++shade) {
        if (10 * shade->second >= ink && shade->second > 0 &&
            (core == inked.end() || differs(shade->first) > differs(core->first))) {
            core = shade;
        }
    }
    if (core == inked.end()) {
        return std::nullopt;
    }
    std::optional<Reading> least;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const Rgb text = RgbOf(core->first);
            if ((GetPixel(dc, x, y) & 0xFFFFFF) == core->first &&
                (!least || ContrastRatio(text, beneath(x, y)) < least->contrast)) {
                least = Reading{text, beneath(x, y), ContrastRatio(text, beneath(x, y))};
            }
        }
    }
    return least;
}

class Contrast : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeApplication(); }

    void SetUp() override {
        colors_.emplace("GetSysColor", reinterpret_cast<void*>(&SchemeColor));
        colorPatch = &*colors_;
        settings_.emplace("SystemParametersInfoW", reinterpret_cast<void*>(&ReportHighContrast));
        settingsPatch = &*settings_;
        scheme = nullptr;
        highContrastOn = false;
        SetNowSource([] { return LocalTime{2026, 12, 15, 14, 5, 9, 30}; });
        clock_.emplace();
        clock_->Show();
    }
    void TearDown() override {
        clock_.reset();
        SetNowSource({});
        scheme = nullptr;
        highContrastOn = false;
        settings_.reset();
        colors_.reset();
    }

    HWND Window() { return clock_->Handle(); }

    // The scheme, and high contrast on or off, told to the running window as Windows tells it.
    void Use(const Scheme& colors, bool highContrast) {
        scheme = &colors;
        const bool changed = highContrast != highContrastOn;
        highContrastOn = highContrast;
        if (changed) {
            SendMessageW(Window(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
        }
        SendMessageW(Window(), WM_SYSCOLORCHANGE, 0, 0);
    }

    void AtDpi(int dpi) {
        RECT at{};
        GetWindowRect(Window(), &at);
        RECT suggested{at.left, at.top, at.left + (134 * dpi + 48) / 96, at.top + (98 * dpi + 48) / 96};
        SendMessageW(Window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }

    // Each line of a menu (the menu's own, or the submenu's of that text), painted by the window as Windows asks it
    // to, at the menu's width (its widest item's), plain or highlighted, read: by its text.
    std::vector<std::pair<std::wstring, Reading>> MenuLines(const wchar_t* submenu, bool highlighted, int dpi) {
        std::vector<std::pair<const MenuItem*, MEASUREITEMSTRUCT>> items;
        UINT width = 0;
        bool inSubmenu = false;
        for (const MenuItem& item : ContextMenuItems()) {
            if (item.level == 0) {
                inSubmenu = submenu != nullptr && item.text != nullptr && std::wstring(item.text) == submenu;
            }
            const bool inThisMenu = submenu == nullptr ? item.level == 0 : inSubmenu && item.level == 1;
            if (inThisMenu && item.kind != ItemKind::Separator) {
                MEASUREITEMSTRUCT measure{};
                measure.CtlType = ODT_MENU;
                measure.itemData = reinterpret_cast<ULONG_PTR>(&item);
                SendMessageW(Window(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
                width = std::max(width, measure.itemWidth);
                items.emplace_back(&item, measure);
            }
        }
        std::vector<std::pair<std::wstring, Reading>> lines;
        for (const auto& [item, measure] : items) {
            const int height = static_cast<int>(measure.itemHeight);
            OffscreenSurface surface(ScreenDc().Get(), static_cast<int>(width), height);
            DRAWITEMSTRUCT draw{};
            draw.CtlType = ODT_MENU;
            draw.itemData = reinterpret_cast<ULONG_PTR>(item);
            draw.itemState = (highlighted ? ODS_SELECTED : 0) | (item->kind == ItemKind::Credits ? ODS_DISABLED : 0);
            draw.hDC = surface.Dc();
            draw.rcItem = RECT{0, 0, static_cast<LONG>(width), height};
            SendMessageW(Window(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
            GdiFlush();
            // Right of the picture column and its gap (16, 3 either side and 8 at 96 DPI), the highlight's frame
            // excluded; what lies beneath a pixel is its column's colour in the item's top rows, above any text.
            const int textLeft = ScaleToDpi(16 + 2 * 3, dpi) + ScaleToDpi(8, dpi) - 2;
            const RECT text{textLeft, 1, static_cast<LONG>(width) - 1, height - 1};
            const HDC dc = surface.Dc();
            const auto reading = ReadText(dc, text, [dc](int x, int) { return RgbOf(GetPixel(dc, x, 2)); });
            EXPECT_TRUE(reading.has_value()) << "no text painted for an item at " << dpi << " DPI";
            if (reading) {
                lines.emplace_back(item->text, *reading);
            }
        }
        return lines;
    }

    // Every line of the menu and both submenus, plain and highlighted, at 96 and 144 DPI, must reach its contrast:
    // the failures, each with its measure.
    std::vector<std::string> LinesBelowTheirContrast(const char* schemeName) {
        std::vector<std::string> failures;
        for (const int dpi : {96, 144}) {
            AtDpi(dpi);
            for (const wchar_t* submenu : {static_cast<const wchar_t*>(nullptr), L"Розмір", L"Прозорість"}) {
                for (const bool highlighted : {false, true}) {
                    for (const auto& [text, reading] : MenuLines(submenu, highlighted, dpi)) {
                        // The credits line is painted plain even where the keys highlight it.
                        const bool credits = text.rfind(L"Час - Лумвар ", 0) == 0;
                        const double needed = credits ? kDisabledTextContrast : kTextContrast;
                        std::printf("%s, %d DPI, %s: %s %s\n", schemeName, dpi, highlighted ? "highlighted" : "plain",
                                    Utf8(text).c_str(), Describe(reading).c_str());
                        if (reading.contrast < needed) {
                            failures.push_back(Utf8(text) + " under " + schemeName + " at " + std::to_string(dpi) +
                                               " DPI" + (highlighted ? ", highlighted: " : ": ") + Describe(reading));
                        }
                    }
                }
            }
        }
        AtDpi(96);
        return failures;
    }

    void ExpectEveryLineReads(const char* schemeName) {
        for (const std::string& failure : LinesBelowTheirContrast(schemeName)) {
            ADD_FAILURE() << failure;
        }
    }

    std::optional<ImportPatch> colors_;
    std::optional<ImportPatch> settings_;
    std::optional<ClockWindow> clock_;
};

// Windows' high-contrast themes give the menu's texts their own colours, which read: each line painted in them.
TEST_F(Contrast, InHighContrastEveryMenuLineReadsInTheSystemsOwnColours) {
    for (const auto& [name, colors] : {std::pair{"High Contrast Black", &kHighContrastBlack},
                                       std::pair{"High Contrast White", &kHighContrastWhite}}) {
        Use(*colors, true);
        ExpectEveryLineReads(name);
    }
    Use(kWindows, false);
}

// The scheme changed while the clock runs, one after another in the same window: each painted line reads in each; where
// white reads on the caption colour (the dark accent), the items are that very colour as designed.
TEST_F(Contrast, EveryMenuLineReadsInEachSchemeChangedWhileTheClockRuns) {
    for (const auto& [name, colors] :
         {std::pair{"Windows 10/11", &kWindows}, std::pair{"Wine", &kWine}, std::pair{"a dark accent", &kDarkAccent}}) {
        Use(*colors, false);
        ExpectEveryLineReads(name);
    }
    for (const auto& [text, reading] : MenuLines(nullptr, false, 96)) {
        if (text.rfind(L"Час - Лумвар ", 0) != 0) { // all but the credits line
            EXPECT_EQ(reading.background, (Rgb{0, 99, 177})) << "as designed on the dark accent";
            EXPECT_EQ(reading.text, Grey(255));
        }
    }
}

// The dial's percentage shows as the inverse of the menu bar colour its half ellipse is filled with: it reads under a
// new profile's colour, Wine's, and under colours whose inverse lies too near them, at 96 and 144 DPI. Drawn by
// exclusive-or, a smoothed edge takes any shade, so the glyphs' cores are found where the percentage, drawn white on
// black in the same font and place, is white: the face's colour there, against the half ellipse's beside it.
TEST_F(Contrast, TheDialsPercentageReadsOverEveryMenuBarColour) {
    const Scheme menuBars[] = {{{COLOR_MENUBAR, RGB(240, 240, 240)}},
                               {{COLOR_MENUBAR, RGB(255, 255, 255)}},
                               {{COLOR_MENUBAR, RGB(128, 128, 128)}},
                               {{COLOR_MENUBAR, RGB(0, 120, 215)}}};
    const FacePartLayout& dial = LayoutOf(FacePart::SecondsDial);
    for (const int dpi : {96, 144}) {
        AtDpi(dpi);
        const RECT bounds = PartBounds(dial, dpi);
        const int line = LineWidthAtDpi(dpi);
        const RECT inner{bounds.left + line, bounds.top + line, bounds.right - line, bounds.bottom - line};
        const int width = inner.right - inner.left;
        const int height = inner.bottom - inner.top;
        OffscreenSurface cores(ScreenDc().Get(), width, height);
        const RECT all{0, 0, width, height};
        FillRect(cores.Dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        FacePainter().PaintText(cores.Dc(), all, L"0%", dial.font, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                                RGB(255, 255, 255), dpi);
        for (const Scheme& menuBar : menuBars) {
            Use(menuBar, false);
            const PaintedFace face(Window());
            // Beside the percentage, on its rows, lies the half ellipse's own colour.
            const Rgb ellipse =
                RgbOf(face.At((inner.left + inner.right) / 2 - ScaleToDpi(25, dpi), (inner.top + inner.bottom) / 2));
            std::map<COLORREF, int> shades;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    shades[face.At(inner.left + x, inner.top + y)] +=
                        (GetPixel(cores.Dc(), x, y) & 0xFFFFFF) == RGB(255, 255, 255);
                }
            }
            const auto core = std::max_element(shades.begin(), shades.end(), [](const auto& one, const auto& other) {
                return one.second < other.second;
            });
            ASSERT_GT(core->second, 10) << "the glyphs' cores found at " << dpi << " DPI";
            const Reading reading{RgbOf(core->first), ellipse, ContrastRatio(RgbOf(core->first), ellipse)};
            std::printf("dial, %d DPI, menu bar %d %d %d: %s\n", dpi, GetRValue(menuBar.begin()->second),
                        GetGValue(menuBar.begin()->second), GetBValue(menuBar.begin()->second),
                        Describe(reading).c_str());
            EXPECT_GE(reading.contrast, kTextContrast) << "menu bar colour " << std::hex << menuBar.begin()->second
                                                       << " at " << std::dec << dpi << " DPI: " << Describe(reading);
        }
    }
    AtDpi(96);
}

} // namespace
