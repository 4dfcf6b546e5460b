#pragma once

#include "platform/core/Rgb.h"

#include <optional>

// The menu's pictures, each a box on a small blue frame, drawn in code at the size they are shown (16 x 16 at 96 DPI,
// each line a band of whole pixels at any other size).
enum class MenuPicture {
    None,
    EmptyBox,  // a choice unticked
    TickedBox, // a choice ticked
    CrossedBox,
    Portrait, // a box with a small portrait
};

// The colour of pixel (x, y) of a picture drawn `size` pixels square; nothing where it lets what lies beneath show.
std::optional<Rgb> MenuPicturePixel(MenuPicture picture, int x, int y, int size);
