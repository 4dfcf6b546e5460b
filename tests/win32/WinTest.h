#pragma once

#include "platform/core/Formatting.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/Handles.h"
#include "platform/win32/LocaleSettings.h"
#include "platform/win32/Timer.h"
#include "platform/win32/Window.h"

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Shared pieces of the Win32-layer tests.
namespace wintest {

// What the program does before it makes its window, once per test process: per-monitor DPI awareness and the user's
// time format.
inline void InitializeApplication() {
    static bool initialized = false;
    if (!initialized) {
        BecomePerMonitorDpiAware();
        SetCurrentFormatSettings(LoadUserFormatSettings());
        initialized = true;
    }
}

// A timer of the test's own, ticking inside whatever message loop runs (a box's too) until it goes: a thread timer,
// found again by its id. What its tick raises ends the test program, as it should.
class Every {
public:
    Every(unsigned milliseconds, std::function<void()> tick) : tick_(std::move(tick)) {
        id_ = SetTimer(nullptr, 0, milliseconds, &Every::Fired);
        Timers()[id_] = this;
    }
    ~Every() {
        KillTimer(nullptr, id_);
        Timers().erase(id_);
    }
    Every(const Every&) = delete;
    Every& operator=(const Every&) = delete;

private:
    static std::map<UINT_PTR, Every*>& Timers() {
        static std::map<UINT_PTR, Every*> timers;
        return timers;
    }
    static void CALLBACK Fired(HWND, UINT, UINT_PTR id, DWORD) {
        const auto found = Timers().find(id);
        if (found != Timers().end()) {
            found->second->tick_();
        }
    }

    UINT_PTR id_ = 0;
    std::function<void()> tick_;
};

// A hidden window of the test's own with a timer on it, handing each tick to a function as the clock's window hands
// its tick to the clock: what the function raises goes to the reporting point, as the clock's does.
class TickingWindow : public NativeWindow {
public:
    explicit TickingWindow(std::function<void()> tick) : tick_(std::move(tick)) {
        CreateHandle(WindowClass{L"TestTickingWindow"}, 0, L"", 0, 0, 0, 0, 0, HWND_MESSAGE);
    }
    ~TickingWindow() override { DestroyHandle(); }

    WindowTimer Timer{1};

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TIMER && wParam == Timer.Id()) {
            Timer.Fire(tick_);
            return 0;
        }
        return DefaultHandling(message, wParam, lParam);
    }

private:
    std::function<void()> tick_;
};

// While it lives, a predefined root of the registry (HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE) is, for this process, a
// volatile key of the tests' own, gone with it: the code under test, and Windows' own code in this process, read and
// write the real registry through their usual paths, and what the user or the machine holds is never touched. Keys
// made under it must be volatile too.
class PrivateRegistryRoot {
public:
    explicit PrivateRegistryRoot(HKEY predefined, const wchar_t* name) : predefined_(predefined) {
        path_ = L"Software\\Lumvar clock tests\\" + std::to_wstring(GetCurrentProcessId()) + L" " + name;
        RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &root_, nullptr);
        RegOverridePredefKey(predefined_, root_);
    }
    ~PrivateRegistryRoot() {
        RegOverridePredefKey(predefined_, nullptr);
        RegCloseKey(root_);
        RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, path_.c_str());
    }
    PrivateRegistryRoot(const PrivateRegistryRoot&) = delete;
    PrivateRegistryRoot& operator=(const PrivateRegistryRoot&) = delete;

    HKEY Root() const { return root_; }

private:
    HKEY predefined_;
    std::wstring path_;
    HKEY root_ = nullptr;
};

// A current user of the tests' own with an empty Run key in it: the user's own settings (a real clock's autostart
// value, say) are never touched.
class PrivateCurrentUser : public PrivateRegistryRoot {
public:
    PrivateCurrentUser() : PrivateRegistryRoot(HKEY_CURRENT_USER, L"user") {
        HKEY run = nullptr;
        RegCreateKeyExW(Root(), L"software\\microsoft\\windows\\currentversion\\Run", 0, nullptr, REG_OPTION_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &run, nullptr);
        RegCloseKey(run);
    }
};

// A visible message box of this process with the given caption, or null.
inline HWND FindMessageBox(const std::wstring& caption) {
    HWND box = FindWindowW(L"#32770", caption.c_str());
    return box != nullptr && IsWindowVisible(box) ? box : nullptr;
}

inline std::wstring MessageBoxText(HWND box) {
    wchar_t text[512] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 512);
    return text;
}

inline void Answer(HWND box) {
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// While it lives, answers every message box with the caption, noting the text it showed. Its timer keeps
// running inside the box's own message loop.
class BoxAnswerer {
public:
    BoxAnswerer(std::wstring caption, std::wstring& seenText)
        : caption_(std::move(caption)), timer_(50, [this, &seenText] {
              if (HWND box = FindMessageBox(caption_)) {
                  seenText = MessageBoxText(box);
                  Answer(box);
              }
          }) {}

private:
    std::wstring caption_;
    Every timer_;
};

// Takes a window through a close that fails with an error box, then a close that succeeds: posts WM_CLOSE, notes
// the box's text and answers it, notes whether the window is still shown, runs `mend` so that the next close
// succeeds, and closes again. Step it from a timer that runs inside the message loop.
class FailedCloseScript {
public:
    FailedCloseScript(HWND window, std::function<void()> mend) : window_(window), mend_(std::move(mend)) {}

    std::wstring boxText;
    bool openAfterFailedClose = false;

    void Step() {
        switch (step_) {
        case Stage::Close:
            step_ = Stage::WaitBox;
            PostMessageW(window_, WM_CLOSE, 0, 0);
            break;
        case Stage::WaitBox:
            if (HWND box = FindMessageBox(L"Час - Лумвар")) {
                boxText = MessageBoxText(box);
                step_ = Stage::CheckOpen;
                Answer(box);
            }
            break;
        case Stage::CheckOpen:
            if (FindMessageBox(L"Час - Лумвар") == nullptr) {
                openAfterFailedClose = IsWindow(window_) && IsWindowVisible(window_);
                step_ = Stage::Done; // first: the mend may run a loop (the menu's) inside which this steps again
                mend_();
                PostMessageW(window_, WM_CLOSE, 0, 0);
            }
            break;
        case Stage::Done:
            break;
        }
    }

private:
    enum class Stage { Close, WaitBox, CheckOpen, Done };
    HWND window_;
    std::function<void()> mend_;
    Stage step_ = Stage::Close;
};

// Ends a test's message loop if it has not ended by itself in time, so that a test waiting for something that
// never comes fails within seconds instead of hanging: it answers any box of the application and posts quits.
class Deadline {
public:
    explicit Deadline(unsigned milliseconds)
        : start_(GetTickCount()), timer_(100, [this, milliseconds] {
              if (GetTickCount() - start_ < milliseconds) {
                  return;
              }
              expired_ = true;
              if (HWND box = FindMessageBox(L"Час - Лумвар")) {
                  Answer(box);
              }
              PostQuitMessage(0);
          }) {}
    bool Expired() const { return expired_; }

private:
    DWORD start_;
    bool expired_ = false;
    Every timer_;
};

// Runs the message loop until a quit is posted, or the time is up: true if the quit came in time.
inline bool RunMessagesUntilQuit(unsigned milliseconds) {
    Deadline deadline(milliseconds);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return !deadline.Expired();
}

// The face as the window paints it for WM_PRINTCLIENT, into a bitmap of the window's client size.
class PaintedFace {
public:
    explicit PaintedFace(HWND window) : size_(ClientSize(window)), surface_(ScreenDc().Get(), size_.cx, size_.cy) {
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface_.Dc()), PRF_CLIENT);
    }

    COLORREF At(int x, int y) const { return GetPixel(surface_.Dc(), x, y) & 0xFFFFFF; }
    int Width() const { return size_.cx; }
    int Height() const { return size_.cy; }
    HDC Dc() const { return surface_.Dc(); }

private:
    static SIZE ClientSize(HWND window) {
        RECT client{};
        GetClientRect(window, &client);
        return {client.right, client.bottom};
    }

    SIZE size_;
    OffscreenSurface surface_;
};

// An item of a menu as Windows holds it.
struct HeldMenuItem {
    UINT id;
    std::wstring text;
    UINT type;
    UINT state;
    ULONG_PTR data;
    HMENU submenu;
};

inline std::vector<HeldMenuItem> ItemsOf(HMENU menu) {
    std::vector<HeldMenuItem> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[128] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = 128;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        items.push_back({info.wID, text, info.fType, info.fState, info.dwItemData, info.hSubMenu});
    }
    return items;
}

// The menu a menu window shows.
inline HMENU MenuOf(HWND menuWindow) {
    return reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
}

// Opens the window's context menu from the keyboard, as Shift+F10 does, and runs `whileOpen` with the menu Windows
// shows, from a timer inside the menu's loop, until it returns true, having chosen an item or closed the menu. The
// mouse is moved out of the way first: resting on an item, it would highlight it.
inline void WithMenuOpen(HWND window, const std::function<bool(HMENU menu)>& whileOpen) {
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    bool done = false;
    const Every step(50, [&] {
        HWND shown = FindWindowW(L"#32768", nullptr);
        if (done || shown == nullptr || !IsWindowVisible(shown)) {
            return;
        }
        done = whileOpen(MenuOf(shown));
    });
    SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), -1);
}

// The items of the window's context menu, as Windows holds them while it is open; or of its submenu of that text.
inline std::vector<HeldMenuItem> MenuAsShown(HWND window, const wchar_t* submenu = nullptr) {
    std::vector<HeldMenuItem> items;
    WithMenuOpen(window, [&](HMENU menu) {
        items = ItemsOf(menu);
        for (const HeldMenuItem& item : std::vector<HeldMenuItem>(items)) {
            if (submenu != nullptr && item.text == submenu) {
                items = ItemsOf(item.submenu);
            }
        }
        EndMenu();
        return true;
    });
    return items;
}

// A key pressed, so many times, as the keyboard would bring it to the window: its virtual key and its scan code, so
// that TranslateMessage makes the character of a key that has one (Return's carriage return).
enum class Key : WPARAM { Home = VK_HOME, Left = VK_LEFT, Right = VK_RIGHT, Down = VK_DOWN, Return = VK_RETURN };
inline void PostKey(HWND window, Key key, int times = 1) {
    const UINT scanCode = key == Key::Home    ? 0x47
                          : key == Key::Left  ? 0x4B
                          : key == Key::Right ? 0x4D
                          : key == Key::Down  ? 0x50
                                              : 0x1C;
    for (int i = 0; i < times; ++i) {
        PostMessageW(window, WM_KEYDOWN, static_cast<WPARAM>(key), 1 | (static_cast<LPARAM>(scanCode) << 16));
    }
}

// How many presses of Down take the highlight from a menu's first item to the item of that text (separators are
// passed over, a disabled item is not); -1 where the menu has no such item.
inline int DownsTo(HMENU menu, const wchar_t* text) {
    int downs = -1;
    for (const HeldMenuItem& item : ItemsOf(menu)) {
        downs += (item.type & MFT_SEPARATOR) == 0;
        if ((item.type & MFT_SEPARATOR) == 0 && item.text == text) {
            return downs;
        }
    }
    return -1;
}

// An item of the menu as the user finds it: its text, or its submenu's text and then its own.
using MenuPath = std::initializer_list<const wchar_t*>;

// Chooses the item the path names from the window's context menu with the keyboard: Home to the first item, Down to
// it, then Return; an item of a submenu is reached through its submenu's item and Right, which opens it. False where
// the menu holds no such item (it is then closed).
[[nodiscard]] inline bool ChooseFromMenu(HWND window, MenuPath path) {
    bool found = false;
    WithMenuOpen(window, [&](HMENU menu) {
        const int downs = DownsTo(menu, *path.begin());
        int inSubmenu = -1;
        if (downs >= 0 && path.size() > 1) {
            for (const HeldMenuItem& item : ItemsOf(menu)) {
                if (item.text == *path.begin() && item.submenu != nullptr) {
                    inSubmenu = DownsTo(item.submenu, *(path.begin() + 1));
                }
            }
        }
        found = downs >= 0 && (path.size() == 1 || inSubmenu >= 0);
        if (!found) {
            EndMenu();
            return true;
        }
        PostKey(window, Key::Home);
        PostKey(window, Key::Down, downs);
        if (inSubmenu >= 0) {
            PostKey(window, Key::Right);
            PostKey(window, Key::Home);
            PostKey(window, Key::Down, inSubmenu);
        }
        PostKey(window, Key::Return);
        return true;
    });
    return found;
}

// Every ticked item of the window's context menu, as Windows holds it while it is open: its text, and a submenu's
// item's after its submenu's ("Розмір > 150 %").
inline std::vector<std::wstring> TickedInMenu(HWND window) {
    std::vector<std::wstring> ticked;
    WithMenuOpen(window, [&](HMENU menu) {
        for (const HeldMenuItem& item : ItemsOf(menu)) {
            if ((item.state & MFS_CHECKED) != 0) {
                ticked.push_back(item.text);
            }
            for (const HeldMenuItem& inner :
                 item.submenu != nullptr ? ItemsOf(item.submenu) : std::vector<HeldMenuItem>{}) {
                if ((inner.state & MFS_CHECKED) != 0) {
                    ticked.push_back(item.text + L" > " + inner.text);
                }
            }
        }
        EndMenu();
        return true;
    });
    return ticked;
}

// Whether the item the path names is ticked (a submenu's: chosen); nothing where the menu holds no such item.
inline std::optional<bool> IsTicked(HWND window, MenuPath path) {
    bool found = false;
    bool ticked = false;
    WithMenuOpen(window, [&](HMENU menu) {
        for (const HeldMenuItem& item : ItemsOf(menu)) {
            if (item.text != *path.begin()) {
                continue;
            }
            for (const HeldMenuItem& shown : path.size() > 1 ? ItemsOf(item.submenu) : std::vector{item}) {
                if (path.size() == 1 || shown.text == *(path.begin() + 1)) {
                    found = true;
                    ticked = (shown.state & MFS_CHECKED) != 0;
                }
            }
        }
        EndMenu();
        return true;
    });
    return found ? std::optional<bool>(ticked) : std::nullopt;
}

} // namespace wintest
