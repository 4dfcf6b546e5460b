#include "platform/win32/MediaPlayer.h"

#include "platform/core/Exceptions.h"

namespace {

constexpr wchar_t kPlayerWindowClass[] = L"TClockMediaPlayer";

[[noreturn]] void RaiseMciError(MCIERROR error) {
    wchar_t text[256] = {};
    if (!mciGetErrorStringW(error, text, static_cast<UINT>(std::size(text)))) {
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
        mciSendCommandW(id_, MCI_CLOSE, MCI_WAIT, 0);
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
    Check(mciSendCommandW(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&open)));
    device_.Reset(open.wDeviceID);
    MCI_SET_PARMS format{};
    format.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
    mciSendCommandW(device_.Id(), MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&format));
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
    Check(mciSendCommandW(device_.Id(), MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&status)));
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
    Check(mciSendCommandW(device_.Id(), MCI_STOP, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&stop)));
}

void TMediaPlayer::Play() {
    RequireOpen();
    if (AutoRewind && Position() == Length()) {
        MCI_SEEK_PARMS seek{};
        Check(
            mciSendCommandW(device_.Id(), MCI_SEEK, MCI_SEEK_TO_START | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&seek)));
    }
    MCI_PLAY_PARMS play{};
    play.dwCallback = reinterpret_cast<DWORD_PTR>(Handle());
    Check(mciSendCommandW(device_.Id(), MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play)));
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
