#pragma once

#include "platform/core/Exceptions.h"

#include <windows.h>

#include <mmsystem.h>

#include <string>

// What the multimedia system says of a device that fails, in its own words (mciGetErrorString).
DECLARE_EXCEPTION_CLASS(EMCIDeviceError, Exception)

// Owns an open MCI device and closes it when it goes out of scope.
class MciDevice {
public:
    MciDevice() = default;
    MciDevice(const MciDevice&) = delete;
    MciDevice& operator=(const MciDevice&) = delete;
    ~MciDevice() { Reset(); }
    MCIDEVICEID Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void Reset(MCIDEVICEID id = 0);

private:
    MCIDEVICEID id_ = 0;
};

// A sound player over the MCI command interface. Errors raise EMCIDeviceError with the multimedia system's text for
// the error. A play ends in MM_MCINOTIFY to the window it is told of, which hands the notification to Ended.
class MciPlayer {
public:
    MciPlayer() = default;
    MciPlayer(const MciPlayer&) = delete;
    MciPlayer& operator=(const MciPlayer&) = delete;

    // Opens a file as the device element, the device type chosen from the file, and waits.
    void Open(const std::wstring& fileName);
    void Close();
    bool IsOpen() const { return static_cast<bool>(device_); }
    void Stop();
    // Rewinds a sound that has played to its end, then starts playing and returns at once; its end is told to the
    // window given.
    void Play(HWND notify);
    DWORD Position() const;
    DWORD Length() const;
    // MM_MCINOTIFY's code: a play that was accepted and failed afterwards (no sound device, say) raises a device
    // error.
    static void Ended(WPARAM code);

private:
    void RequireOpen() const;
    DWORD Status(DWORD item) const;

    MciDevice device_;
};
