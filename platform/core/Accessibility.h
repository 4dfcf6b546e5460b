#pragma once

#include "platform/core/Controls.h"

#include <string>
#include <vector>

// What a screen reader (through Microsoft Active Accessibility) is told of a window's controls, decided on the controls
// alone.

// The roles a window and its controls read as; the numbers are Active Accessibility's.
enum class TAccessibleRole : long { Client = 0x0A, StaticText = 0x29, Dial = 0x31, Clock = 0x3D };

// The controls a screen reader reads, in reading order (top to bottom, then left to right): the texts and the dials;
// the pictures are decoration. A child's id is its place in this order, from 1. Hidden ones are there too, so that
// the ids stay what they are when one is shown.
std::vector<const TControl*> AccessibleChildren(const std::vector<TControl*>& controls);

// A label reads as its caption without the blanks around it, a dial as its AccessibleName.
std::wstring AccessibleNameOf(const TControl& control);
TAccessibleRole AccessibleRoleOf(const TControl& control);
// A dial's value is its position; a text has none.
std::wstring AccessibleValueOf(const TControl& control);
