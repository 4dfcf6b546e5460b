#pragma once

// The seconds dial's geometry, free of any drawing so it can be checked on its own. The dial is a half ellipse whose
// needle turns from the left (position 0) through straight up to the right (its last position) as its percentage
// grows.

// How far along the dial a position is, in whole percent: trunc(100 * position / last).
int DialPercent(int position, int last);

// Nearest integer, halves going to the even neighbour.
int RoundHalfEven(double value);

struct NeedlePoint {
    int x;
    int y;
};

// The needle runs from (halfWidth, innerBottom - 1) to the point returned here: to the left at 0 %, straight up
// at 50 %, to the right at 100 %. Coordinates are rounded to the nearest integer, halves to the even one.
NeedlePoint NeedleEnd(int percent, int halfWidth, int innerBottom);
