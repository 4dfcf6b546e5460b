#pragma once

#include "platform/win32/ComRef.h"
#include "platform/win32/Published.h"
#include "readers/FaceReading.h"

#include <windows.h>

#include <memory>
#include <vector>

class AccessibleObject;
struct IAccessible;

// The accessible object of the window's client area, through Microsoft Active Accessibility: it reads as a clock
// named after the program, whose value is the time and the date, and has the face's texts and dial as its children
// (FaceReading.h). The object reads the face last published when it is asked (COM brings every call to the window's
// thread, whose apartment the object lives in); where it stands on the screen and what its parent is come from the
// system's own object for the window.
//
// The accessibility libraries (oleacc, oleaut32) are loaded from the system folder the first time a screen reader
// asks, never before: most runs of the clock never meet one. Handing the object over needs COM on the thread, which
// the caller has started (ComApartment).
class AccessibleObjectServer {
public:
    AccessibleObjectServer();
    AccessibleObjectServer(const AccessibleObjectServer&) = delete;
    AccessibleObjectServer& operator=(const AccessibleObjectServer&) = delete;
    ~AccessibleObjectServer();

    // Answers WM_GETOBJECT for the client area; false when it cannot (the libraries are missing), or while 256
    // answers are held by clients or by nobody (asked for and never collected), for Windows to answer.
    bool Answer(const std::shared_ptr<const Published<FaceView>>& view, HWND window, WPARAM flags, LRESULT& result);
    // The window is going: the objects answer nothing more, whoever still holds them.
    void End();

private:
    ComRef<IAccessible> standard_;             // the system's object for the client area, which every answer asks
    std::vector<AccessibleObject*> handedOut_; // every answer others still hold
};
