#include "chime/Chime.h"

namespace {

constexpr wchar_t kChimeFile[] = L"C:\\WINDOWS\\Media\\tada.wav";

} // namespace

void Chime::SwitchOn() {
    if (!player_.IsOpen()) {
        player_.Open(kChimeFile);
    }
}

void Chime::SwitchOff() {
    player_.Close();
}

void Chime::Sound(HWND notify) {
    player_.Stop();
    player_.Play(notify);
}
