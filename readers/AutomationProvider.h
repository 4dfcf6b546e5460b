#pragma once

#include "face/FaceLayout.h"
#include "platform/win32/ComRef.h"
#include "platform/win32/Published.h"
#include "readers/FaceReading.h"

#include <windows.h>

#include <memory>

class AutomationTree;

// WM_GETOBJECT's object id of UI Automation's root (UiaRootObjectId).
constexpr LONG kUiaRootObjectId = -25;

// What a UI Automation client (Windows' Narrator among them) hears of a window, from the same face the accessible
// object reads: the window answers WM_GETOBJECT for UiaRootObjectId with a provider of ours. Its root reads as a clock
// (a custom control whose localized type says so) named after what a user asks a clock for, the time and the date the
// face shows, with the program's title as its help text; its children, in reading order, are the face's texts as
// Text elements and its dial as a read-only progress bar with its position (RangeValue). A client is told when the
// date or a count changes, never of the time each second, and only while a client listens.
//
// The root asks to be called by COM's rules (ProviderOptions_UseComThreading): Windows calls it on the window's thread,
// in whose single-threaded apartment it is handed over. The children ask for no rule: UI Automation calls them on
// threads of its own, never waiting for the window's. (Wine 8 asks each child it hands to a client for its runtime id
// on a thread of its own while the window's thread waits for that thread: a child that could be called only on the
// window's thread would never answer, and the clock would stop.) On whichever thread a call comes, the answer is read
// from the face the window's thread last published, under that value's lock, and asks nothing of the window's thread.
// UI Automation's library (uiautomationcore) is loaded from the system folder the first time a client asks.
class AutomationServer {
public:
    AutomationServer();
    AutomationServer(const AutomationServer&) = delete;
    AutomationServer& operator=(const AutomationServer&) = delete;
    ~AutomationServer();

    // Answers WM_GETOBJECT for UiaRootObjectId with the provider for the face published there; false when UI
    // Automation is missing, or while 256 references to the provider are held, for Windows to answer.
    bool Answer(const std::shared_ptr<const Published<FaceView>>& view, HWND window, WPARAM flags, LPARAM object,
                LRESULT& result);
    // A part read has changed its text or whether it is shown, as the face now published says: a listening client is
    // told.
    void Announce(const FacePartLayout& part, Change change);
    // The window is going: the provider is disconnected; once the face published says so too, it answers
    // UIA_E_ELEMENTNOTAVAILABLE to whoever still holds it.
    void End();

private:
    ComRef<AutomationTree> tree_;
};
