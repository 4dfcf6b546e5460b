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
