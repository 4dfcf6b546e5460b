#pragma once

#include "platform/core/Color.h"

// The clock's pictures, drawn at any size. At their design size (134 x 98, 119 x 3, 16 x 16) they are the
// artwork of the face pixel for pixel; at a larger size each one-pixel line is a band of whole pixels of the same
// colour, and the gradient is sampled at the pixel's place in the design.

// The background: a vertical grey gradient, a little darker towards the bottom centre, inside a light frame
// inset one band from the edges, with a dark top and bottom band.
TColor BackgroundPixel(int x, int y, int width, int height);

// The separator: a light hairline between two dark lines, each a band a third of the height.
TColor SeparatorPixel(int x, int y, int width, int height);

// The context menu's pictures on a small blue frame: 0 an empty box, 1 a ticked box, 2 a crossed box, 3 a box
// with a small portrait. Outside the frame they are transparent (clNone).
constexpr int kMenuImageCount = 4;
TColor MenuImagePixel(int index, int x, int y, int size);
