#pragma once

#include "chime/MciPlayer.h"

#include <windows.h>

// The hourly chime: the wave file C:\WINDOWS\Media\tada.wav, played through the multimedia system. The file is open
// while the chime is switched on, and only then.
class Chime {
public:
    // Opens the file; one that cannot be opened raises EMCIDeviceError with the multimedia system's text, and the chime
    // stays off.
    void SwitchOn();
    void SwitchOff();
    bool IsOn() const { return player_.IsOpen(); }
    // Plays the chime from its start, stopping one that still plays (a file longer than an hour), and returns at once;
    // its end is told to the window as MM_MCINOTIFY.
    void Sound(HWND notify);
    // MM_MCINOTIFY's code: a play that was accepted and failed afterwards (no sound device, say) raises
    // EMCIDeviceError.
    static void Ended(WPARAM code) { MciPlayer::Ended(code); }

private:
    MciPlayer player_;
};
