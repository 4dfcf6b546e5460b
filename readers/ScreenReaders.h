#pragma once

#include "clock/Face.h"
#include "face/FaceLayout.h"
#include "platform/win32/ComApartment.h"
#include "platform/win32/Published.h"
#include "readers/AccessibleObject.h"
#include "readers/AutomationProvider.h"
#include "readers/FaceReading.h"

#include <windows.h>

#include <memory>
#include <string>

// What a screen reader hears of the clock, through either of Windows' interfaces for it: the window answers
// WM_GETOBJECT for its client area with accessible objects of ours (Active Accessibility: NVDA, JAWS), and for UI
// Automation's root with a provider of ours (Narrator), both reading the face the window shows: a clock named after the
// program, whose value is the time and the date, with the face's texts and dial as its children. Changes of the parts
// that are announced are told to whoever listens. The name is the title of the window that owns the window (the
// program's).
//
// Both read the face as the window's thread last published it (FaceView), never the window's own state: UI Automation
// calls its provider on threads of its own. Nothing is published until a screen reader first asks.
class ScreenReaders {
public:
    void Start(HWND window) { window_ = window; }
    // The window is going: the objects answer nothing more, whoever still holds them.
    void End();
    // WM_GETOBJECT: true with the answer when it is for one of our objects, which read the face the window shows, at
    // the resolution it is drawn at.
    bool Answer(WPARAM flags, LPARAM object, LRESULT& answer, const Face& face, int dpi);
    // The face or its resolution has changed: what the screen readers read is published anew.
    void Publish(const Face& face, int dpi);
    // A part of the face has changed: a screen reader that listens is told, if the part is announced.
    void Announce(const PartChange& change, const Face& face);

private:
    HWND window_ = nullptr;
    std::wstring title_; // the owner's, read when a screen reader first asks
    const std::shared_ptr<Published<FaceView>> view_ = std::make_shared<Published<FaceView>>();
    bool asked_ = false;
    ComApartment com_; // started when a screen reader first asks; ends after the objects it handed over
    MultithreadedApartmentUse automationCalls_; // where UI Automation's calls reach its provider, from its first ask
    AccessibleObjectServer object_;
    AutomationServer automation_;
};
