#pragma once

#include "clock/Face.h"
#include "platform/win32/Handles.h"

#include <windows.h>

#include <string>

// The hints of the face's parts: a tooltip window with a tool over each part that has a hint, asking the window for the
// text when it shows one, which the face the window shows says. The tooltip window, and the common controls library
// behind it, are made when the mouse first comes over the window, which many runs of the clock never see.
class FaceHints {
public:
    // A mouse move over the window. The first that finds the mouse really over it makes the hints' window and shows
    // it this move too, so that a mouse that comes to rest at once still gets its hint. (Windows also sends a mouse
    // move when a window appears or moves, wherever the mouse is: that one does not count.)
    void MouseMoved(HWND window, int dpi, const MSG& move);
    // The parts' areas at a new resolution.
    void Place(HWND window, int dpi);
    // Answers the hints' window when it asks for a part's text, as the face says it; false when the notification is
    // not its.
    bool AnswerTextRequest(const NMHDR& header, const Face& face);
    void Destroy() {
        window_.Reset();
        font_.Reset();
    }

private:
    void Create(HWND window, int dpi);
    void SendTools(HWND window, int dpi, UINT message) const;
    void SetFont(int dpi);

    std::wstring text_;    // the text last asked for, which the hints' window reads after the answer
    UniqueGdiObject font_; // the hints' font, at the face's resolution: it outlives the window that writes with it
    UniqueWindow window_;
    bool tried_ = false;
};
