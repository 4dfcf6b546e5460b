#pragma once

// Geometry of the needle dial, kept free of any drawing so it can be checked on its own.

// trunc(100 * (progress - min) / (max - min)); 0 when the range is empty.
int GaugePercent(int progress, int minValue, int maxValue);

// Nearest integer, halves going to the even neighbour.
int RoundHalfEven(double value);

struct NeedlePoint {
    int x;
    int y;
};

// The needle runs from (halfWidth, innerBottom - 1) to the point returned here: to the left at 0 %, straight up
// at 50 %, to the right at 100 %. Coordinates are rounded to the nearest integer, halves to the even one.
NeedlePoint NeedleEnd(int percent, int halfWidth, int innerBottom);
