// Program entry: the application object, the clock window, the message loop.
#include "platform/Application.h"
#include "ui/Unit1.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    try {
        Application.Initialize();
        Application.SetTitle(L"Час - Лумвар");
        Application.CreateForm(Form1);
        Application.Run();
    } catch (const Exception& error) {
        return Application.ShowStartupFailure(error);
    }
    return 0;
}
