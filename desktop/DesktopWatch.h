#pragma once

#include "desktop/ScreenWatch.h"
#include "platform/win32/Handles.h"

#include <windows.h>

// What a window does about the desktop around it. A window that was wholly visible and no longer is after the monitors,
// the screen mode or the work area change is moved the shortest way back into view (one left wholly off every monitor
// too), once for a burst of such changes; a top-most window is put on top again when the taskbar restarts or the
// display changes, and steps out of sight of a full-screen window on its monitor (see FollowForeground); whether anyone
// can see the screen (the display on, the session unlocked) is followed; and so is whether high contrast is on. The
// window procedure hands it the messages of those changes, and it answers what the window has to do about them.
class DesktopWatch {
public:
    // What a change of the desktop asks of the window.
    enum class Change {
        None,
        Resumed,         // the machine woke from sleep: the time asleep has passed on the wall clock
        ContrastChanged, // high contrast went on or off
        SeenAgain,       // the screen can be seen again after a time nobody could see it
    };

    DesktopWatch() = default;
    ~DesktopWatch() { Stop(); }
    DesktopWatch(const DesktopWatch&) = delete;
    DesktopWatch& operator=(const DesktopWatch&) = delete;

    // Starts following the desktop for a top-most window, once it is made, with a timer of the window's for the end of
    // a burst of changes (WM_TIMER with that id, handed to Settled); the registrations end with Stop, before the window
    // goes.
    void Start(HWND window, UINT_PTR settleTimer);
    void Stop();

    // Whether the window can be seen: the screen can be, and the window has not stepped aside.
    bool Seen() const { return screen_.Seen() && !steppedAside_; }
    bool HighContrast() const { return highContrast_; }
    // Notes whether the window lies wholly in view where it is now: what a change of the desktop is measured against.
    void NoteWhereItIs();
    // A burst of desktop changes leads to one check, once it is over.
    void CheckSoon();
    // A window that was wholly visible and no longer is (the desktop changed under it, or it grew) comes back the
    // shortest way; one that lies wholly off every monitor, too; one still wholly visible, or one its user left partly
    // off the screen, stays where it is.
    void KeepInView();
    // A top-most window steps out of sight while the foreground window covers the whole monitor it is on with its
    // client area, as Windows' taskbar does: hidden, and shown again, on top and where it was, as soon as that window
    // leaves full screen, goes, or another window takes the foreground. A maximised window with a caption does not
    // count, nor do the desktop's and the shell's own windows, nor one that is cloaked. The foreground and its moves
    // are followed through Windows' events (SetWinEventHook); this looks once, before the window is first shown, so
    // that a window started behind a full-screen window starts out of its way.
    void FollowForeground();
    // While stepped aside, looks again whether the full-screen window is still there and still covers the monitor: a
    // program that is killed, or one under Wine, may go without any event. Nothing to do otherwise; called on the
    // ticks the window runs anyway.
    void LookAgainWhileAside() {
        if (steppedAside_) {
            FollowForeground();
        }
    }
    bool SteppedAside() const { return steppedAside_; }

    // The messages of the desktop's changes, each told here as it comes, and what the window is to do about it.
    Change PowerBroadcast(WPARAM event, LPARAM setting);
    Change SessionChange(WPARAM change);
    void DisplayChange() { CheckSoon(); }
    Change SettingChange(WPARAM action);
    Change SysColorChange();
    // The burst of changes is over: the window is brought into view if it has to be, and put on top again.
    void Settled();
    // Explorer has restarted (the message registered as "TaskbarCreated"), and with it the taskbar, which is top-most
    // too: the window is put on top again.
    void TaskbarCreated();
    // The message Windows sends when the taskbar has been made again.
    UINT TaskbarCreatedMessage() const { return taskbarCreated_; }

private:
    static void CALLBACK WinEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child, DWORD thread,
                                  DWORD time);
    void ForegroundEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object);
    void StepAside(bool aside);
    Change FollowContrast();
    Change SeenAgainAfter(bool seenBefore) const;
    void PutOnTopAgain();

    HWND window_ = nullptr;
    UINT_PTR settleTimer_ = 0;
    UINT taskbarCreated_ = 0;
    bool whollyVisible_ = true;
    bool highContrast_ = false;
    ScreenWatch screen_;
    UniqueWinEventHook foregroundHook_;  // which window is the foreground
    UniqueWinEventHook foregroundMoves_; // the foreground's thread's windows: moved, shown, hidden, gone
    HWND foreground_ = nullptr;
    bool steppedAside_ = false;
};
