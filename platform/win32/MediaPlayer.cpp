#include "platform/win32/MediaPlayer.h"

#include "platform/core/Exceptions.h"
#include "platform/win32/OSError.h"
#include "platform/win32/SystemLibrary.h"

namespace {

constexpr wchar_t kPlayerWindowClass[] = L"TClockMediaPlayer";

// The multimedia system's command interface, from winmm.dll in the system folder. It is loaded at run time rather
// than imported, because winmm is not among the DLLs that Windows always takes from the system folder.
struct MciFunctions {
    decltype(&mciSendCommandW) SendCommand = nullptr;
    decltype(&mciGetErrorStringW) GetErrorString = nullptr;
};

// Loaded on first use; a library that cannot be loaded is a device that cannot be opened.
const MciFunctions& Mci() {
    static MciFunctions functions;
    if (functions.SendCommand == nullptr) {
        HMODULE winmm = LoadSystemLibrary(L"winmm.dll");
        if (winmm == nullptr) {
            throw EMCIDeviceError(SystemErrorText(GetLastError()));
        }
        const MciFunctions found{ModuleFunction<decltype(&mciSendCommandW)>(winmm, "mciSendCommandW"),
                                 ModuleFunction<decltype(&mciGetErrorStringW)>(winmm, "mciGetErrorStringW")};
        if (found.SendCommand == nullptr || found.GetErrorString == nullptr) {
            throw EMCIDeviceError(SystemErrorText(ERROR_PROC_NOT_FOUND));
        }
        functions = found;
    }
    return functions;
}

MCIERROR SendCommand(MCIDEVICEID device, UINT command, DWORD_PTR flags, void* parameters) {
    return Mci().SendCommand(device, command, flags, reinterpret_cast<DWORD_PTR>(parameters));
}

[[noreturn]] void RaiseMciError(MCIERROR error) {
    wchar_t text[256] = {};
    if (!Mci().GetErrorString(error, text, static_cast<UINT>(std::size(text)))) {
        lstrcpyW(text, L"Unknown multimedia error");
    }
    throw EMCIDeviceError(text);
}

void Check(MCIERROR error) {
    if (error != 0) {
        RaiseMciError(error);
    }
}

} // namespace

void MciDevice::Reset(MCIDEVICEID id) {
    if (id_ != 0) {
        SendCommand(id_, MCI_CLOSE, MCI_WAIT, nullptr);
    }
    id_ = id;
}

// The player's message window receives the play notifications.
TMediaPlayer::TMediaPlayer() : MessageWindow(kPlayerWindowClass) {}

TMediaPlayer::~TMediaPlayer() {
    device_.Reset();
}

void TMediaPlayer::Loaded() {
    if (AutoOpen) {
        Open();
    }
}

void TMediaPlayer::Open() {
    device_.Reset();
    MCI_OPEN_PARMSW open{};
    open.lpstrElementName = FileName.c_str();
    Check(SendCommand(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, &open));
    device_.Reset(open.wDeviceID);
    MCI_SET_PARMS format{};
    format.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
    Check(SendCommand(device_.Id(), MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT, &format));
}

void TMediaPlayer::Close() {
    device_.Reset();
}

void TMediaPlayer::RequireOpen() const {
    if (!device_) {
        throw EMCIDeviceError(L"No MCI device open");
    }
}

DWORD TMediaPlayer::Status(DWORD item) const {
    RequireOpen();
    MCI_STATUS_PARMS status{};
    status.dwItem = item;
    Check(SendCommand(device_.Id(), MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, &status));
    return static_cast<DWORD>(status.dwReturn);
}

DWORD TMediaPlayer::Position() const {
    return Status(MCI_STATUS_POSITION);
}

DWORD TMediaPlayer::Length() const {
    return Status(MCI_STATUS_LENGTH);
}

void TMediaPlayer::Stop() {
    RequireOpen();
    MCI_GENERIC_PARMS stop{};
    Check(SendCommand(device_.Id(), MCI_STOP, MCI_WAIT, &stop));
}

void TMediaPlayer::Play() {
    RequireOpen();
    if (AutoRewind && Position() == Length()) {
        MCI_SEEK_PARMS seek{};
        Check(SendCommand(device_.Id(), MCI_SEEK, MCI_SEEK_TO_START | MCI_WAIT, &seek));
    }
    MCI_PLAY_PARMS play{};
    play.dwCallback = reinterpret_cast<DWORD_PTR>(Handle());
    Check(SendCommand(device_.Id(), MCI_PLAY, MCI_NOTIFY, &play));
}

LRESULT TMediaPlayer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != MM_MCINOTIFY) {
        return DefaultHandling(message, wParam, lParam);
    }
    if (OnNotify) {
        OnNotify(wParam);
    }
    // A play can be accepted and fail afterwards (no sound device, say): report it as a device error.
    if (wParam == MCI_NOTIFY_FAILURE) {
        RaiseMciError(MCIERR_HARDWARE);
    }
    return 0;
}
