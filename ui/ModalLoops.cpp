#include "ui/ModalLoops.h"

#include <utility>

namespace {

BOOL CALLBACK AnswerErrorBox(HWND window, LPARAM) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (lstrcmpW(name, L"#32770") == 0) {
        PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    }
    return TRUE;
}

} // namespace

void ModalLoops::EndLoops(HWND window, bool boxesToo) {
    EndMenu();
    if (GetCapture() == window) {
        ReleaseCapture();
    }
    if (boxesToo) {
        EnumThreadWindows(GetCurrentThreadId(), AnswerErrorBox, 0);
    }
}

bool ModalLoops::CloseNow(HWND window) {
    if (closing_) {
        return false;
    }
    if (running_ > 0) {
        closeWanted_ = true;
        EndLoops(window, false);
        return false;
    }
    return true;
}

bool ModalLoops::EndNow(HWND window) {
    if (running_ > 0 || closing_) {
        endWanted_ = true;
        EndLoops(window, true);
        return false;
    }
    return true;
}

ModalLoops::Waiting ModalLoops::AfterLoop(HWND window) {
    if (running_ > 0 || closing_ || window == nullptr) {
        return Waiting::Nothing; // the loop outside this one, or the close under way, carries it out
    }
    if (endWanted_) {
        return Waiting::End;
    }
    return std::exchange(closeWanted_, false) ? Waiting::Close : Waiting::Nothing;
}

bool ModalLoops::ErrorComes(const std::wstring& text) {
    if (endWanted_) {
        return false;
    }
    if (boxShows_) {
        if (text != shownError_ && !errorWaits_) {
            waitingError_ = text;
            errorWaits_ = true;
        }
        return false;
    }
    boxShows_ = true;
    shownError_ = text;
    return true;
}

bool ModalLoops::NextError(std::wstring& text) {
    if (!errorWaits_ || endWanted_) {
        boxShows_ = false;
        errorWaits_ = false;
        return false;
    }
    errorWaits_ = false;
    text = shownError_ = std::move(waitingError_);
    return true;
}
