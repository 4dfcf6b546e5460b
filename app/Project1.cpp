// Program entry: the application object, the clock window, the message loop.
#include "platform/win32/Application.h"
#include "platform/win32/ExecutablePath.h"
#include "platform/win32/SingleInstance.h"
#include "platform/win32/SystemLibrary.h"
#include "ui/ClockForm.h"

#include <cstdlib>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    RestrictDllSearchToSystemFolder();
    // One clock per executable: a second start brings the running clock to the front and ends here.
    if (!ClaimSingleInstance(ExecutablePath(), TForm::WindowClassName())) {
        return 0;
    }
    try {
        Application.Initialize();
        Application.SetTitle(L"Час - Лумвар");
        ClockForm* clock = nullptr;
        Application.CreateForm(clock);
        Application.Run();
    } catch (const Exception& error) {
        return Application.ShowStartupFailure(error);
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
