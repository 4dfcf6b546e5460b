// Program entry: one clock per executable, the clock's window, the message loop.
#include "platform/core/Formatting.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/ErrorReport.h"
#include "platform/win32/ExecutablePath.h"
#include "platform/win32/LocaleSettings.h"
#include "platform/win32/SingleInstance.h"
#include "platform/win32/SystemLibrary.h"
#include "ui/ClockWindow.h"
#include "ui/ErrorBoxes.h"

#include <cstdlib>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    RestrictDllSearchToSystemFolder();
    // One clock per executable: a second start brings the running clock to the front and ends here.
    if (!ClaimSingleInstance(ClockWindow::InstanceMark(), ExecutablePath(), ClockWindow::ClassName())) {
        return 0;
    }
    BecomePerMonitorDpiAware();
    SetCurrentFormatSettings(LoadUserFormatSettings()); // the time's format, read once from the user's locale
    try {
        ClockWindow clock; // a chime that cannot be opened ends start-up here
        clock.Show();
        // Windows opens the clock again after a restart that an update needs (if it has run a minute by then), with no
        // command line: the clock reads none. Not after a crash or a hang, which would start it again and again.
        RegisterApplicationRestart(nullptr, RESTART_NO_CRASH | RESTART_NO_HANG);
        // Until the quit, or the window is gone: a loop that ran inside a message (a menu's, say) may have taken the
        // quit.
        MSG message{};
        while (clock.Handle() != nullptr && GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    } catch (const Exception& error) {
        return ShowStartupFailure(error);
    }
    return 0;
}

#if defined(__GLIBCXX__)
// An exception that escapes everything ends the program. GCC's C++ library (libstdc++, which both GCC and clang use
// here) prints the exception's type for that to a console the clock does not have, and links in a name demangler four
// times the size of the clock's own code to do it; this ends the program the same way without it.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx
#endif
