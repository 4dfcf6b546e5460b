#pragma once

#include "platform/core/Controls.h"
#include "platform/win32/Window.h"

#include <mmsystem.h>

#include <functional>
#include <string>

// Owns an open MCI device and closes it when it goes out of scope.
class MciDevice {
public:
    MciDevice() = default;
    explicit MciDevice(MCIDEVICEID id) : id_(id) {}
    MciDevice(const MciDevice&) = delete;
    MciDevice& operator=(const MciDevice&) = delete;
    ~MciDevice() { Reset(); }
    MCIDEVICEID Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void Reset(MCIDEVICEID id = 0);

private:
    MCIDEVICEID id_ = 0;
};

// A sound player over the MCI command interface. Errors raise EMCIDeviceError with the multimedia system's
// text for the error.
class TMediaPlayer : public TObject, private MessageWindow {
public:
    TMediaPlayer();
    ~TMediaPlayer() override;

    std::wstring FileName;
    bool AutoOpen = false;
    bool AutoRewind = true;
    // Called with the MCI_NOTIFY_* code when a play started with notification ends. A play that failed then
    // raises EMCIDeviceError, reported in the error box.
    std::function<void(WPARAM code)> OnNotify;

    // Opens the file when AutoOpen is set; run once the owning form's components are loaded.
    void Loaded();
    // Opens FileName as the device element, the device type chosen from the file, and waits.
    void Open();
    void Close();
    void Stop();
    // Rewinds a sound that has played to its end, then starts playing and returns at once.
    void Play();
    DWORD Position() const;
    DWORD Length() const;

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void RequireOpen() const;
    DWORD Status(DWORD item) const;

    MciDevice device_;
};
