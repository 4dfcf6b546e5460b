#include "chime/MciPlayer.h"

#include "platform/core/Exceptions.h"
#include "platform/win32/OSError.h"
#include "platform/win32/SystemLibrary.h"

namespace {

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
        const MciFunctions found{SystemFunction<decltype(&mciSendCommandW)>(L"winmm.dll", "mciSendCommandW"),
                                 SystemFunction<decltype(&mciGetErrorStringW)>(L"winmm.dll", "mciGetErrorStringW")};
        if (found.SendCommand == nullptr || found.GetErrorString == nullptr) {
            throw EMCIDeviceError(SystemErrorText(GetLastError()));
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

void MciPlayer::Open(const std::wstring& fileName) {
    device_.Reset();
    MCI_OPEN_PARMSW open{};
    open.lpstrElementName = fileName.c_str();
    Check(SendCommand(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, &open));
    device_.Reset(open.wDeviceID);
    MCI_SET_PARMS format{};
    format.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
    Check(SendCommand(device_.Id(), MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT, &format));
}

void MciPlayer::Close() {
    device_.Reset();
}

void MciPlayer::RequireOpen() const {
    if (!device_) {
        throw EMCIDeviceError(L"No MCI device open");
    }
}

DWORD MciPlayer::Status(DWORD item) const {
    RequireOpen();
    MCI_STATUS_PARMS status{};
    status.dwItem = item;
    Check(SendCommand(device_.Id(), MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, &status));
    return static_cast<DWORD>(status.dwReturn);
}

DWORD MciPlayer::Position() const {
    return Status(MCI_STATUS_POSITION);
}

DWORD MciPlayer::Length() const {
    return Status(MCI_STATUS_LENGTH);
}

void MciPlayer::Stop() {
    RequireOpen();
    MCI_GENERIC_PARMS stop{};
    Check(SendCommand(device_.Id(), MCI_STOP, MCI_WAIT, &stop));
}

void MciPlayer::Play(HWND notify) {
    RequireOpen();
    if (Position() == Length()) {
        MCI_SEEK_PARMS seek{};
        Check(SendCommand(device_.Id(), MCI_SEEK, MCI_SEEK_TO_START | MCI_WAIT, &seek));
    }
    MCI_PLAY_PARMS play{};
    play.dwCallback = reinterpret_cast<DWORD_PTR>(notify);
    Check(SendCommand(device_.Id(), MCI_PLAY, MCI_NOTIFY, &play));
}

void MciPlayer::Ended(WPARAM code) {
    if (code == MCI_NOTIFY_FAILURE) {
        RaiseMciError(MCIERR_HARDWARE);
    }
}
