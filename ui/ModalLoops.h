#pragma once

#include <windows.h>

#include <string>

// The loops the clock runs inside a message (the menu's, the drag's, an error box's) and what waits for them. Such a
// loop dispatches messages while it runs: a close or the session's end that comes meanwhile ends it (EndMenu, the
// mouse let go; at the session's end an error box answered too) and is carried out once the outermost loop has
// returned, never under it: a window destroyed inside such a loop would leave it running, and the quit the window
// posts would be taken by it. An error that comes while a box shows waits for it: one box at a time, whatever raised
// it (a tick, a paint, the chime, a close).
class ModalLoops {
public:
    // While one lives, a loop of the clock's own runs.
    class Running {
    public:
        explicit Running(ModalLoops& loops) : loops_(loops) { ++loops_.running_; }
        ~Running() { --loops_.running_; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        ModalLoops& loops_;
    };
    // While one lives, a close's save runs (and its box, if it shows one): a close that comes meanwhile is that close.
    class Closing {
    public:
        explicit Closing(ModalLoops& loops) : loops_(loops) { loops_.closing_ = true; }
        ~Closing() { loops_.closing_ = false; }
        Closing(const Closing&) = delete;
        Closing& operator=(const Closing&) = delete;

    private:
        ModalLoops& loops_;
    };

    // WM_CLOSE: whether the close is to be carried out now. Not while a close runs (it is that close), nor while a
    // loop runs: the close is then noted and the loops are ended, and it is carried out after them.
    [[nodiscard]] bool CloseNow(HWND window);
    // The session ends (its save done): whether the window is to go now. Not while a loop or a close's box runs: the
    // end is then noted, the loops ended and the boxes answered, and the window goes after them.
    [[nodiscard]] bool EndNow(HWND window);
    bool EndWanted() const { return endWanted_; }

    // What waited for the loops, once no loop and no close's save runs (a window already gone has nothing waiting).
    enum class Waiting { Nothing, Close, End };
    [[nodiscard]] Waiting AfterLoop(HWND window);

    // An error's text comes: true when the caller is to show it now, as no box shows. While one shows, the text waits
    // for it, unless it is the text shown (a failure repeated at every tick is shown once until it is answered) or one
    // waits already (the same failure again, or one that comes again): one shows, one waits. At the session's end
    // nothing is shown, which nobody would see.
    [[nodiscard]] bool ErrorComes(const std::wstring& text);
    // The box shown has been answered: true with the next text to show, where one waits and the session goes on.
    [[nodiscard]] bool NextError(std::wstring& text);

    // The program ends with the window (the quit posted as it goes), unless the clock itself is going (a failed start,
    // or the object destroyed).
    bool QuitWithWindow() const { return quitWithWindow_; }
    void ObjectGoing() { quitWithWindow_ = false; }

private:
    // The menu's loop ends at EndMenu, the drag's once it has lost the mouse; with the boxes too, each error box of
    // the thread is answered as its Cancel would, which ends an error box as its OK does and chooses nothing in any
    // other dialog of the thread.
    static void EndLoops(HWND window, bool boxesToo);

    int running_ = 0;
    bool closing_ = false;
    bool closeWanted_ = false;
    bool endWanted_ = false;
    bool quitWithWindow_ = true;
    bool boxShows_ = false;
    bool errorWaits_ = false;
    std::wstring shownError_;
    std::wstring waitingError_;
};
