#pragma once

#include "platform/core/Rgb.h"

// The face's pictures, drawn at any size. At their design size (134 x 98, 119 x 3) they are the artwork of the face
// pixel for pixel; at a larger size each one-pixel line is a band of whole pixels of the same colour, and the gradient
// is sampled at the pixel's place in the design.

// The face's size as designed, which is the background's.
constexpr int kFaceDesignWidth = 134;
constexpr int kFaceDesignHeight = 98;

// The background: a vertical grey gradient, a little darker towards the bottom centre, inside a light frame inset one
// band from the edges, with a dark top and bottom band.
Rgb BackgroundPixel(int x, int y, int width, int height);

// The separator: a light hairline between two dark lines, each a band a third of the height.
Rgb SeparatorPixel(int x, int y, int width, int height);
