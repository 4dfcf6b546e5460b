#pragma once

#include "settings/Settings.h"

#include <optional>
#include <string>

// What the settings file's texts say. Two rules read its integers, each where it is read here:
// - the position strictly (IniTextInteger): a whole integer, decimal or hexadecimal after "0x", or nothing; a place
//   must be exact, so "150 ; note" is no left, and the clock starts centred.
// - an option as Windows' profile functions read an integer (ProfileInteger), the rule a hand-written choice has
//   always met: the digits that lead the text, so "150 ; note" is 150 and "1 ; yes" is on.

// The place the texts for left and top say. Nothing is stored when the left is missing (empty) or not an integer; a
// stored -1 is a place like any other (a clock dragged one pixel over the left edge of the screen).
std::optional<StoredPosition> PositionFromText(const std::wstring& left, const std::wstring& top);

// The value a text gives an option: a switch 1 or 0 (any number other than 0 is on), an offered value as it is,
// anything else (a value not offered, no number, nothing) the default.
int OptionFromText(const OptionRow& row, const std::wstring& text);
