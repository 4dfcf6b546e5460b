#pragma once

#include <optional>
#include <string>

// A place of the window kept in the settings file, in screen pixels.
struct StoredPosition {
    int left = 0;
    std::optional<int> top; // none: missing or not an integer, and the window keeps its designed top
};

// The place the settings file's texts for left and top say. Nothing is stored when the left is missing (empty) or not
// an integer; a stored -1 is a place like any other (a clock dragged one pixel over the left edge of the screen).
// Integers read as the profile functions read them (decimal, or hexadecimal after 0x).
std::optional<StoredPosition> PositionFromText(const std::wstring& left, const std::wstring& top);
