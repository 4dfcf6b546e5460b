#pragma once

// A colour: an RGB value as 0x00BBGGRR, or a system colour number with the high bit set.
using TColor = unsigned int;
constexpr TColor SystemColor(int index) {
    return 0x80000000u | static_cast<unsigned>(index);
}
constexpr TColor RgbColor(int r, int g, int b) {
    return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}
constexpr TColor clBlack = RgbColor(0, 0, 0);
constexpr TColor clWhite = RgbColor(255, 255, 255);
constexpr TColor clRed = RgbColor(255, 0, 0);
constexpr TColor clMaroon = RgbColor(128, 0, 0);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clGradientActiveCaption = SystemColor(27);
constexpr TColor clMenuBar = SystemColor(30);
// The colour of no colour: a transparent pixel of a picture.
constexpr TColor clNone = 0x1FFFFFFFu;
