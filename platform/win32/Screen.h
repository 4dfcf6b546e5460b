#pragma once

// The primary screen.
class TScreen {
public:
    int Width() const;
    int Height() const;
};

extern TScreen Screen;
