#pragma once

#include "clock/Face.h"

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

// The face's parts, as designed at 96 DPI: where each lies, what it shows and in which font and colours, its hint, and
// what a screen reader calls it. Painting, hit-testing, the hints and both screen-reader servers read this one table.

enum class FacePart {
    Background,
    TimeLine,
    SecondsDial,
    Elapsed, // "Пройшло: "
    MinuteCounter,
    MinuteUnit, // "хв."
    LowerRule,
    UpperRule,
    DateLine,
    HourCounter,
    HourUnit, // "г."
};

// What a part shows.
enum class Shows {
    Background, // the background picture, drawn at the face's size
    Rule,       // the separator picture: its rows kept, each a band of whole pixels
    Dial,       // the seconds dial
    Words,      // a fixed text
    Time,       // the time line's text
    Date,       // the date line's text
    Minutes,    // the minutes counted
    Hours,      // the hours counted
};

// A font of the face: its face name, its height in pixels at 96 DPI (negative: the characters' height), its weight and
// whether it asks for the ANSI character set rather than the default one.
struct FaceFont {
    const wchar_t* name;
    int height;
    bool bold;
    bool ansiCharset;
};

// A colour of the face: fixed, or one of the user's system colours (a COLOR_ index), read when it is painted.
struct FaceColor {
    COLORREF rgb;
    int system = -1;
};
constexpr FaceColor SystemColor(int index) {
    return {0, index};
}

struct FacePartLayout {
    FacePart part;
    Shows shows;
    int left, top, width, height; // at 96 DPI
    const wchar_t* words;         // the fixed text
    UINT alignment;               // of a text: DT_LEFT, DT_CENTER or DT_RIGHT
    FaceFont font;
    FaceColor ink;         // a text's colour; the dial's frame, outline and needle
    FaceColor paper;       // the dial's half ellipse
    FaceColor ground;      // the dial's inner area
    const wchar_t* hint;   // shown when the mouse rests on it; a counter's is followed by the count
    const wchar_t* spoken; // what a screen reader calls a part without a text
    bool announced;        // a screen reader is told when it changes
    bool movesTheClock;    // a press on it drags the clock
    bool withHoursOnly;    // shown once the first hour is counted
    // A unit's count ("хв." is the minutes' unit): a screen reader reads the two as one, the count with its unit.
    std::optional<FacePart> unitOf;

    // The table's rows are written as kind, place, then what sets them apart.
    constexpr FacePartLayout Font(FaceFont designed) const {
        FacePartLayout row = *this;
        row.font = designed;
        return row;
    }
    constexpr FacePartLayout Hint(const wchar_t* text) const {
        FacePartLayout row = *this;
        row.hint = text;
        return row;
    }
    constexpr FacePartLayout Announced() const {
        FacePartLayout row = *this;
        row.announced = true;
        return row;
    }
    constexpr FacePartLayout MovesTheClock() const {
        FacePartLayout row = *this;
        row.movesTheClock = true;
        return row;
    }
    constexpr FacePartLayout WithHoursOnly() const {
        FacePartLayout row = *this;
        row.withHoursOnly = true;
        return row;
    }
    constexpr FacePartLayout UnitOf(FacePart count) const {
        FacePartLayout row = *this;
        row.unitOf = count;
        return row;
    }
};

constexpr size_t kFacePartCount = static_cast<size_t>(FacePart::HourUnit) + 1;

// The parts in the order they are painted, each over those before it.
const std::array<FacePartLayout, kFacePartCount>& FaceLayout();
const FacePartLayout& LayoutOf(FacePart part);

// The resolutions the face is drawn for: the monitor's, and the face's, which is the monitor's grown by the size the
// user chose (125 % at 96 DPI is the face at 120 DPI).
struct FaceScale {
    int monitorDpi = 96;
    int faceDpi = 96;
    static FaceScale Of(int monitorDpi, int sizePercent) { return {monitorDpi, MulDiv(monitorDpi, sizePercent, 100)}; }
};

// The face's size at a resolution, and the font and colour of the face's own background.
SIZE FaceSize(int dpi);
inline constexpr FaceColor kFacePaper = SystemColor(COLOR_ACTIVECAPTION); // beneath the pictures, never seen

// A part's bounds in pixels at a resolution: its design bounds scaled; a rule is as many bands high as it has rows.
RECT PartBounds(const FacePartLayout& part, int dpi);
// Whether a part is shown on a face: all are, but for the hours and their unit before the first hour.
bool IsShown(const FacePartLayout& part, const Face& face);
// The text a part shows on a face; none for the pictures and the dial.
std::wstring TextOf(const FacePartLayout& part, const Face& face);
// The hint a part shows on a face; none for most.
std::wstring HintOf(const FacePartLayout& part, const Face& face);
// The topmost shown part at a point of the face at a resolution; null outside the face.
const FacePartLayout* PartAt(POINT point, int dpi, const Face& face);

// What changed of a part from one face to the next: its text, its value (the dial's position) or whether it is shown.
enum class Change { Text, Value, Shown };
struct PartChange {
    FacePart part;
    Change change;
};
// The changes from one face to the next, in the order they are told: the date, the time, the dial, the minutes, the
// hours appearing with their unit, then the hours' count.
std::vector<PartChange> FaceChanges(const Face& before, const Face& after);
