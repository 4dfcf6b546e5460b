#pragma once

#include "clock/Face.h"
#include "face/FaceLayout.h"

#include <windows.h>

#include <string>
#include <vector>

// What a screen reader hears of the face, through either of Windows' interfaces, decided on the face's layout and the
// face it shows.

// The face as a screen reader reads it at one moment: what it shows, at which resolution, in which window, and the
// program's title it is named after. The window's thread makes one whenever the face or its resolution changes; both
// servers read the one last made, on whichever thread a screen reader's call comes (Published.h).
struct FaceView {
    Face face;
    int dpi = 96;
    HWND window = nullptr; // none once the window is going: nothing more is answered
    std::wstring title;
};

// The roles the face and its parts read as; the numbers are Active Accessibility's.
enum class AccessibleRole : long { StaticText = 0x29, Dial = 0x31, Clock = 0x3D };

// The parts a screen reader reads, in reading order (top to bottom, then left to right): the texts and the dial, each
// count read with its unit as one ("5 хвилин"); the pictures are decoration. A child's id is its place in this order,
// from 1. Hidden ones are there too, so that the ids stay what they are when one is shown.
const std::vector<const FacePartLayout*>& ReadParts();
// The part a screen reader reads for a part of the face: the part itself, a unit's count; null for a picture.
const FacePartLayout* ReadPartOf(const FacePartLayout& part);
// A part's child id: the place of the part read for it in that order, from 1; 0 for a picture.
long ReadIdOf(const FacePartLayout& part);

// A text reads as its words without the blanks around them, a count as the count with its unit in the form the count
// takes ("1 година", "3 хвилини", "0 хвилин"), the dial as its name.
std::wstring SpokenName(const FacePartLayout& part, const Face& face);
AccessibleRole RoleOf(const FacePartLayout& part);
// The dial's value is its position; a text has none.
std::wstring SpokenValue(const FacePartLayout& part, const Face& face);
// The time and the date the face shows, which the face as a whole is read by.
std::wstring FaceValue(const Face& face);

// Where a part read lies on the screen: its bounds at the view's resolution, a count's with its unit's, in screen
// coordinates.
RECT OnScreen(const FaceView& view, const FacePartLayout& read);
// The part read where a click at a point of the screen would meet the face (the topmost part shown there, a unit's
// count for a unit); null outside the face and on a picture.
const FacePartLayout* ReadPartAtScreen(const FaceView& view, POINT at);
