#pragma once

#include "platform/core/Controls.h"

#include <string>
#include <vector>

// What a screen reader (through Microsoft Active Accessibility) is told of a window's controls, decided on the controls
// alone.

// The roles a window and its controls read as; the numbers are Active Accessibility's.
enum class AccessibleRole : long { Client = 0x0A, StaticText = 0x29, Dial = 0x31, Clock = 0x3D };

// The controls a screen reader reads, in reading order (top to bottom, then left to right): the texts and the dials;
// the pictures are decoration. A child's id is its place in this order, from 1. Hidden ones are there too, so that
// the ids stay what they are when one is shown.
std::vector<const FaceItem*> AccessibleChildren(const std::vector<FaceItem*>& controls);

// A label reads as its caption without the blanks around it, a dial as its AccessibleName.
std::wstring AccessibleNameOf(const FaceItem& control);
AccessibleRole AccessibleRoleOf(const FaceItem& control);
// A dial's value is its position; a text has none.
std::wstring AccessibleValueOf(const FaceItem& control);
