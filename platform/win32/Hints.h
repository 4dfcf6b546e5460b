#pragma once

#include "platform/core/Controls.h"
#include "platform/win32/Handles.h"

#include <vector>

// The hints of a window's controls: a tooltip window with a tool over each control that shows a hint, asking the window
// for the text when it shows one. The tooltip window, and the common controls library behind it, are made when the
// mouse first comes over the window, which many runs of the clock never see.
class FaceHints {
public:
    explicit FaceHints(const std::vector<FaceItem*>& controls) : controls_(controls) {}

    // A mouse move over the window. The first that finds the mouse really over it makes the hints' window and shows
    // it this move too, so that a mouse that comes to rest at once still gets its hint. (Windows also sends a mouse
    // move when a window appears or moves, wherever the mouse is: that one does not count.)
    void MouseMoved(HWND window, int dpi, const MSG& move);
    // The controls' areas at a new resolution.
    void Place(HWND window, int dpi);
    // Answers the hints' window when it asks for a control's text; false when the notification is not its.
    bool AnswerTextRequest(const NMHDR& header) const;
    void Destroy() { window_.Reset(); }

private:
    void Create(HWND window, int dpi);
    void SendTools(HWND window, int dpi, UINT message) const;

    const std::vector<FaceItem*>& controls_;
    UniqueWindow window_;
    bool tried_ = false;
};
