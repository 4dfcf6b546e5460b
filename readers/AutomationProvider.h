#pragma once

#include "face/FaceLayout.h"
#include "platform/win32/ComRef.h"
#include "readers/FaceReading.h"

#include <windows.h>

class AutomationElement;

// WM_GETOBJECT's object id of UI Automation's root (UiaRootObjectId).
constexpr LONG kUiaRootObjectId = -25;

// What a UI Automation client (Windows' Narrator among them) hears of a window, from the same face the accessible
// object reads: the window answers WM_GETOBJECT for UiaRootObjectId with a provider of ours. Its root reads as a clock
// (a custom control whose localized type says so) named after what a user asks a clock for, the time and the date the
// face shows, with the program's title as its help text; its children, in reading order, are the face's texts as
// Text elements and its dials as read-only progress bars with their position (RangeValue). A client is told when the
// date or a counter changes, never of the time each second, and only while a client listens.
//
// UI Automation's library (uiautomationcore) is loaded from the system folder the first time a client asks.
class AutomationServer {
public:
    AutomationServer();
    AutomationServer(const AutomationServer&) = delete;
    AutomationServer& operator=(const AutomationServer&) = delete;
    ~AutomationServer();

    // Answers WM_GETOBJECT for UiaRootObjectId; false when UI Automation is missing, for Windows to answer.
    bool Answer(const AccessibleFace& face, HWND window, WPARAM flags, LPARAM object, LRESULT& result);
    // A part's text or whether it is shown has changed: a listening client is told.
    void Announce(const AccessibleFace& face, const FacePartLayout& part, Change change);
    // The window is going: the provider is disconnected and answers UIA_E_ELEMENTNOTAVAILABLE to whoever still holds
    // it.
    void End();

private:
    ComRef<AutomationElement> root_;
};
