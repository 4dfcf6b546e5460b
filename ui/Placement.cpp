#include "ui/Placement.h"

namespace {

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

ScreenPoint StartingPlace(const std::optional<ScreenPoint>& stored, int width, int height, const ScreenRect& primary,
                          const std::vector<ScreenRect>& monitors) {
    if (stored) {
        const ScreenRect window{stored->x, stored->y, stored->x + width, stored->y + height};
        for (const ScreenRect& monitor : monitors) {
            if (Overlap(window, monitor)) {
                return *stored;
            }
        }
    }
    return {primary.left + (primary.right - primary.left - width) / 2,
            primary.top + (primary.bottom - primary.top - height) / 2};
}
