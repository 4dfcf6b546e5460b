#pragma once

#include "clock/Face.h"
#include "face/FaceLayout.h"

#include <windows.h>

#include <string>
#include <vector>

// What a screen reader hears of the face, through either of Windows' interfaces, decided on the face's layout and the
// face it shows.

// The roles the face and its parts read as; the numbers are Active Accessibility's.
enum class AccessibleRole : long { StaticText = 0x29, Dial = 0x31, Clock = 0x3D };

// The parts a screen reader reads, in reading order (top to bottom, then left to right): the texts and the dial; the
// pictures are decoration. A child's id is its place in this order, from 1. Hidden ones are there too, so that the ids
// stay what they are when one is shown.
const std::vector<const FacePartLayout*>& ReadParts();
// A part's child id: its place in that order, from 1; 0 for a part that is not read.
long ReadIdOf(const FacePartLayout& part);

// A text reads as its words without the blanks around them, the dial as its name.
std::wstring SpokenName(const FacePartLayout& part, const Face& face);
AccessibleRole RoleOf(const FacePartLayout& part);
// The dial's value is its position; a text has none.
std::wstring SpokenValue(const FacePartLayout& part, const Face& face);

// What the screen-reader servers read of the window behind them, each time a screen reader asks.
class AccessibleFace {
public:
    // The program's title, which the face reads as.
    virtual std::wstring FaceName() const = 0;
    // The time and the date the face shows.
    virtual std::wstring FaceValue() const = 0;
    virtual const Face& ShownFace() const = 0;
    virtual RECT OnScreen(const FacePartLayout& part) const = 0;
    // The part a click at a point of the screen would meet (the topmost shown there); null outside the face.
    virtual const FacePartLayout* PartAtScreen(POINT at) const = 0;

protected:
    ~AccessibleFace() = default;
};
