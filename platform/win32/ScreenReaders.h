#pragma once

#include "platform/core/Accessibility.h"
#include "platform/core/Controls.h"
#include "platform/win32/AccessibleObject.h"
#include "platform/win32/AutomationProvider.h"
#include "platform/win32/ComApartment.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// What a screen reader hears of a window, through either of Windows' interfaces for it: the window answers WM_GETOBJECT
// for its client area with an accessible object of ours (Active Accessibility: NVDA, JAWS), and for UI Automation's
// root with a provider of ours (Narrator), both reading the same face: the window's role, name and value, and the
// window's texts and dials as its children. Changes of the controls that ask to be announced are told to whoever
// listens. The name is the title of the window that owns the window (the application's), or the window's own title when
// it has no owner.
class ScreenReaders : private AccessibleFace {
public:
    ScreenReaders(const std::vector<FaceItem*>& controls, const int& dpi) : controls_(controls), dpi_(dpi) {}

    // What the window itself reads as: its role, and its value, read when it is asked.
    AccessibleRole Role = AccessibleRole::Client;
    std::function<std::wstring()> Value;

    void Start(HWND window) { window_ = window; }
    // The window is going: the object answers nothing more, whoever still holds it.
    void End() {
        object_.End();
        automation_.End();
        com_.End();
    }
    // WM_GETOBJECT: true with the answer when it is for one of our objects.
    bool Answer(WPARAM flags, LPARAM object, LRESULT& answer);
    // A control has changed: a screen reader that listens is told, if it is one of the window's children.
    void Announce(const FaceItem& control, FaceItemChange change);

private:
    AccessibleRole FaceRole() const override { return Role; }
    std::wstring FaceName() const override;
    std::wstring FaceValue() const override { return Value ? Value() : std::wstring(); }
    const std::vector<FaceItem*>& FaceControls() const override { return controls_; }
    RECT FaceBoundsOnScreen(const FaceItem& control) const override;

    const std::vector<FaceItem*>& controls_;
    const int& dpi_;
    HWND window_ = nullptr;
    ComApartment com_; // started when a screen reader first asks; ends after the objects it handed over
    AccessibleObjectServer object_;
    AutomationServer automation_;
};
