// Where the clock starts, from what its settings file says and the monitors it finds: every case of a stored place,
// without a window.
#include "ui/Placement.h"

#include "persist/StoredTexts.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int kDesignTop = 112; // where the window opens before it is placed
const ScreenRect kPrimary{0, 0, 1024, 768};

// The place the clock starts at from the settings file's texts for left and top (the left missing when null), on the
// monitors given.
ScreenPoint StartsAt(const wchar_t* left, const std::wstring& top, const std::vector<ScreenRect>& monitors) {
    const std::optional<StoredPosition> stored = left != nullptr ? PositionFromText(left, top) : std::nullopt;
    std::optional<ScreenPoint> place;
    if (stored) {
        place = ScreenPoint{stored->left, stored->top.value_or(kDesignTop)};
    }
    return StartingPlace(place, 134, 98, kPrimary, monitors);
}

TEST(StartingPlace, FromEveryKindOfStoredPlace) {
    const ScreenPoint centred{(1024 - 134) / 2, (768 - 98) / 2};
    const ScreenRect leftOfPrimary{-1280, 0, 0, 1024};
    struct Case {
        const char* name;
        const wchar_t* left;
        const wchar_t* top;
        std::vector<ScreenRect> monitors;
        ScreenPoint expected;
    };
    const Case cases[] = {
        {"a stored left of -1 is a place", L"-1", L"50", {kPrimary}, {-1, 50}},
        {"no left stored: centred", nullptr, L"50", {kPrimary}, centred},
        {"an empty left: centred", L"", L"50", {kPrimary}, centred},
        {"a hexadecimal left", L"0x20", L"40", {kPrimary}, {32, 40}},
        {"a left that is not a number: centred", L"abc", L"60", {kPrimary}, centred},
        {"a left with a note after it is no number: centred", L"150 ; note", L"60", {kPrimary}, centred},
        {"a top that is not a number keeps the designed top", L"100", L"zz", {kPrimary}, {100, kDesignTop}},
        {"a missing top keeps the designed top", L"100", L"", {kPrimary}, {100, kDesignTop}},
        {"off every monitor: centred", L"5000", L"5000", {kPrimary}, centred},
        {"above and left of the screen: centred", L"-500", L"-400", {kPrimary}, centred},
        {"partly on the screen: kept", L"-100", L"-50", {kPrimary}, {-100, -50}},
        {"one pixel on the screen: kept", L"1023", L"767", {kPrimary}, {1023, 767}},
        {"wholly right of the screen by one pixel: centred", L"1024", L"100", {kPrimary}, centred},
        {"on a monitor left of the primary: kept", L"-700", L"300", {kPrimary, leftOfPrimary}, {-700, 300}},
        {"that monitor since unplugged: centred", L"-700", L"300", {kPrimary}, centred},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartsAt(c.left, c.top, c.monitors), c.expected) << c.name;
    }
}

TEST(StartingPlace, IsCentredOnThePrimaryMonitorWhereverItLies) {
    EXPECT_EQ(StartingPlace(std::nullopt, 268, 196, ScreenRect{0, 0, 1920, 1080}, {}), (ScreenPoint{826, 442}))
        << "the face at twice the size";
}

} // namespace
