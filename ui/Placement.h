#pragma once

#include <optional>
#include <vector>

// Where the clock goes among the monitors, in screen pixels, without a window: what the window asks of Windows (the
// monitors, its size) goes in, a place comes out.

struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint& other) const { return x == other.x && y == other.y; }
};

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where the clock starts: at the stored place, kept as it is while any part of the window lies on some monitor (on
// any monitor, left of the primary too); centred on the primary monitor when nothing is stored or the stored place
// would leave the whole window off every monitor (one since unplugged, say), where it could be neither moved nor
// closed.
ScreenPoint StartingPlace(const std::optional<ScreenPoint>& stored, int width, int height, const ScreenRect& primary,
                          const std::vector<ScreenRect>& monitors);
