// A helper the end-to-end tests run under Wine to look at the clock from outside the way Windows sees it:
// top-level windows with their styles and translucency, message boxes, tooltips, and text rendered the way
// the clock renders it. It can also send a window a message or answer a message box.
#include "face/FacePainter.h"
#include "platform/core/Scale.h"
#include "platform/win32/SingleInstance.h"
#include "platform/win32/SystemLibrary.h"

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>
#include <psapi.h>
#include <sddl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// A function of a loaded module, or null.
template <typename Function> Function ModuleFunction(HMODULE module, const char* name) {
    return module != nullptr ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                             : nullptr;
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::string Json(const std::wstring& text) {
    std::string out = "\"";
    for (char c : Utf8(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::wstring ClassOf(HWND window) {
    wchar_t buffer[256] = {};
    GetClassNameW(window, buffer, 256);
    return buffer;
}

std::wstring WindowText(HWND window) {
    wchar_t buffer[1024] = {};
    if (ClassOf(window) == TOOLTIPS_CLASSW) {
        // A tooltip answers with the tip it currently shows.
        DWORD_PTR copied = 0;
        SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL, 2000, &copied);
    } else {
        GetWindowTextW(window, buffer, 1024);
    }
    return buffer;
}

BOOL CALLBACK CollectChildText(HWND child, LPARAM texts) {
    reinterpret_cast<std::vector<std::wstring>*>(texts)->push_back(WindowText(child));
    return TRUE;
}

BOOL CALLBACK PrintWindow(HWND window, LPARAM messageOnly) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    RECT r{};
    GetWindowRect(window, &r);
    BYTE alpha = 255;
    DWORD flags = 0;
    COLORREF key = 0;
    const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    if (exStyle & WS_EX_LAYERED) {
        GetLayeredWindowAttributes(window, &key, &alpha, &flags);
    }
    std::vector<std::wstring> children;
    EnumChildWindows(window, CollectChildText, reinterpret_cast<LPARAM>(&children));
    std::string childJson = "[";
    for (size_t i = 0; i < children.size(); ++i) {
        childJson += (i ? "," : "") + Json(children[i]);
    }
    childJson += "]";
    std::printf("{\"hwnd\": %llu, \"pid\": %lu, \"class\": %s, \"title\": %s, \"visible\": %s, \"left\": %ld, "
                "\"top\": %ld, \"width\": %ld, \"height\": %ld, \"style\": %lu, \"exstyle\": %lu, \"owner\": %llu, "
                "\"alpha\": %u, \"layered_flags\": %lu, \"children\": %s, \"message_only\": %s}\n",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)), pid, Json(ClassOf(window)).c_str(),
                Json(WindowText(window)).c_str(), IsWindowVisible(window) ? "true" : "false", r.left, r.top,
                r.right - r.left, r.bottom - r.top, static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)),
                static_cast<unsigned long>(exStyle),
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(GetWindow(window, GW_OWNER))),
                static_cast<unsigned>(alpha), flags, childJson.c_str(), messageOnly ? "true" : "false");
    return TRUE;
}

BOOL CALLBACK PrintMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    const RECT& m = info.rcMonitor;
    const RECT& w = info.rcWork;
    std::printf("{\"monitor\": [%ld, %ld, %ld, %ld], \"work\": [%ld, %ld, %ld, %ld], \"primary\": %s}\n", m.left, m.top,
                m.right, m.bottom, w.left, w.top, w.right, w.bottom,
                (info.dwFlags & MONITORINFOF_PRIMARY) ? "true" : "false");
    return TRUE;
}

// The command line's arguments as the user typed them, whatever the system's ANSI code page.
std::wstring WideArgument(int index) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::wstring argument = index < count ? arguments[index] : L"";
    LocalFree(arguments);
    return argument;
}

// Renders a label's text white on black with the painter the clock uses, at a screen resolution (96 DPI unless
// given; the label's size and font are in 96-DPI units), and prints one row of brightness values (0..255) per line.
// A text "@FILE" renders each line of that UTF-8 file in turn, each rendering followed by a line ".".
int RenderLabel(int argc, char** argv) {
    if (argc < 10) {
        return 2;
    }
    const std::wstring face = WideArgument(3);
    const FaceFont font{face.c_str(), std::atoi(argv[4]), std::atoi(argv[5]) != 0, std::atoi(argv[6]) != 0};
    const std::string align = argv[9];
    const UINT alignment = align == "center" ? DT_CENTER : align == "right" ? DT_RIGHT : DT_LEFT;
    const int dpi = argc > 10 ? std::atoi(argv[10]) : 96;
    const RECT all{0, 0, ScaleToDpi(std::atoi(argv[7]), dpi), ScaleToDpi(std::atoi(argv[8]), dpi)};
    HDC screen = GetDC(nullptr);
    OffscreenSurface surface(screen, all.right, all.bottom);
    ReleaseDC(nullptr, screen);
    FacePainter painter;
    auto render = [&](const std::wstring& text) {
        FillRect(surface.Dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        painter.PaintText(surface.Dc(), all, text, font, alignment, RGB(255, 255, 255), dpi);
        for (int y = 0; y < all.bottom; ++y) {
            for (int x = 0; x < all.right; ++x) {
                const COLORREF c = GetPixel(surface.Dc(), x, y);
                std::printf("%s%d", x ? " " : "", (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3);
            }
            std::printf("\n");
        }
    };
    const std::wstring text = WideArgument(2);
    if (text.empty() || text[0] != L'@') {
        render(text);
        return 0;
    }
    FILE* lines = _wfopen(text.c_str() + 1, L"rb");
    if (lines == nullptr) {
        return 1;
    }
    char line[4096];
    while (std::fgets(line, sizeof line, lines) != nullptr) {
        std::string utf8(line);
        while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r')) {
            utf8.pop_back();
        }
        std::wstring wide(utf8.size(), L'\0');
        wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                        static_cast<int>(wide.size())));
        render(wide);
        std::printf(".\n");
    }
    std::fclose(lines);
    return 0;
}

// Spelled out: MinGW-w64's uuid library can hand out a stub for IID_IAccessible.
constexpr IID kIAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

VARIANT Child(long id) {
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

std::string TextOf(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), IAccessible& object, long id) {
    BSTR text = nullptr;
    if ((object.*get)(Child(id), &text) != S_OK || text == nullptr) {
        return "null";
    }
    const std::string json = Json(text);
    SysFreeString(text);
    return json;
}

long NumberOf(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), IAccessible& object, long id) {
    VARIANT number{};
    return (object.*get)(Child(id), &number) == S_OK && number.vt == VT_I4 ? number.lVal : -1;
}

// What a screen reader finds in a window's client area, asked from this process as Narrator and NVDA do: the object's
// role, name, value and state, each child's, the children met walking from the first with "next", and the child at a
// point of the screen.
int PrintAccessible(HWND window, POINT probe) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                          reinterpret_cast<void**>(&object))) ||
        object == nullptr) {
        return 1;
    }
    auto describe = [&](long id) {
        long left = 0, top = 0, width = 0, height = 0;
        object->accLocation(&left, &top, &width, &height, Child(id));
        std::printf("{\"id\": %ld, \"name\": %s, \"value\": %s, \"description\": %s, \"role\": %ld, "
                    "\"state\": %ld, \"location\": [%ld, %ld, %ld, %ld]}",
                    id, TextOf(&IAccessible::get_accName, *object, id).c_str(),
                    TextOf(&IAccessible::get_accValue, *object, id).c_str(),
                    TextOf(&IAccessible::get_accDescription, *object, id).c_str(),
                    NumberOf(&IAccessible::get_accRole, *object, id), NumberOf(&IAccessible::get_accState, *object, id),
                    left, top, width, height);
    };
    long count = 0;
    object->get_accChildCount(&count);
    std::printf("{\"self\": ");
    describe(CHILDID_SELF);
    std::printf(", \"children\": [");
    for (long id = 1; id <= count; ++id) {
        std::printf(id > 1 ? ", " : "");
        describe(id);
    }
    std::printf("], \"walk\": [");
    std::vector<long> walked;
    VARIANT at{};
    for (HRESULT step = object->accNavigate(NAVDIR_FIRSTCHILD, Child(CHILDID_SELF), &at);
         step == S_OK && at.vt == VT_I4 && walked.size() < 64;
         step = object->accNavigate(NAVDIR_NEXT, Child(at.lVal), &at)) {
        walked.push_back(at.lVal);
    }
    for (size_t i = 0; i < walked.size(); ++i) {
        std::printf("%s%ld", i ? ", " : "", walked[i]);
    }
    VARIANT hit{};
    object->accHitTest(probe.x, probe.y, &hit);
    std::printf("], \"hit\": %ld}\n", hit.vt == VT_I4 ? hit.lVal : -1);
    object->Release();
    return 0;
}

// What a UI Automation client (as Narrator is) reads of a window, through Windows' own client (uiautomationcore, which
// MinGW-w64 has no import library for): the element's properties, then each child's, walked as Narrator walks them,
// from the first child by "next sibling" until there is none.
struct UiaConditionTrue {
    int type = 0; // ConditionType_True
};
struct UiaCacheRequestPlain {
    UiaConditionTrue* view;
    int scope; // TreeScope_Element
    int* properties;
    int propertyCount;
    int* patterns;
    int patternCount;
    int elementMode; // AutomationElementMode_Full
};
using HUIANODE = void*;
constexpr int kNavigateNextSibling = 1; // NavigateDirection_NextSibling
constexpr int kNavigateFirstChild = 3;  // NavigateDirection_FirstChild

// What the walk has read so far: the element's properties and its children's, each as JSON, kept whole under a lock
// so that a walk that gets no answer in time can still say what it read.
struct AutomationWalk {
    HWND window = nullptr;
    CRITICAL_SECTION lock{};
    std::string self = "null";
    std::vector<std::string> children;
    std::string error;

    void Set(std::string AutomationWalk::*field, std::string value) {
        EnterCriticalSection(&lock);
        this->*field = std::move(value);
        LeaveCriticalSection(&lock);
    }
    void AddChild(std::string child) {
        EnterCriticalSection(&lock);
        children.push_back(std::move(child));
        LeaveCriticalSection(&lock);
    }
    std::string Json() {
        EnterCriticalSection(&lock);
        std::string out = "{\"self\": " + self + ", \"children\": [";
        for (size_t i = 0; i < children.size(); ++i) {
            out += (i > 0 ? ", " : "") + children[i];
        }
        out += "]" + error + "}";
        LeaveCriticalSection(&lock);
        return out;
    }
};

DWORD WINAPI WalkAutomation(void* argument) {
    AutomationWalk& walk = *static_cast<AutomationWalk*>(argument);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED); // as UI Automation asks of a client's thread
    HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    const auto nodeFromHandle = ModuleFunction<HRESULT(WINAPI*)(HWND, HUIANODE*)>(core, "UiaNodeFromHandle");
    const auto propertyValue = ModuleFunction<HRESULT(WINAPI*)(HUIANODE, int, VARIANT*)>(core, "UiaGetPropertyValue");
    const auto navigate =
        ModuleFunction<HRESULT(WINAPI*)(HUIANODE, int, UiaConditionTrue*, UiaCacheRequestPlain*, SAFEARRAY**, BSTR*)>(
            core, "UiaNavigate");
    const auto nodeFromVariant = ModuleFunction<HRESULT(WINAPI*)(VARIANT*, HUIANODE*)>(core, "UiaHUiaNodeFromVariant");
    const auto release = ModuleFunction<BOOL(WINAPI*)(HUIANODE)>(core, "UiaNodeRelease");
    if (nodeFromHandle == nullptr || propertyValue == nullptr || navigate == nullptr || nodeFromVariant == nullptr ||
        release == nullptr) {
        walk.Set(&AutomationWalk::error, ", \"error\": \"no UI Automation\"");
        return 2;
    }
    HUIANODE root = nullptr;
    const HRESULT found = nodeFromHandle(walk.window, &root);
    if (FAILED(found) || root == nullptr) {
        walk.Set(&AutomationWalk::error, ", \"error\": " + std::to_string(static_cast<long>(found)));
        return 1;
    }
    // Every property Wine's client can read of a provider in another process (not its rectangle or patterns).
    auto describe = [&](HUIANODE node) {
        std::string out = "{";
        const std::pair<const char*, int> properties[] = {{"name", 30005}, {"type", 30003},    {"localizedType", 30004},
                                                          {"help", 30013}, {"enabled", 30010}, {"offscreen", 30022}};
        for (const auto& [key, id] : properties) {
            VARIANT value{};
            propertyValue(node, id, &value);
            out += std::string(out.size() > 1 ? ", " : "") + "\"" + key + "\": ";
            out += value.vt == VT_BSTR   ? Json(value.bstrVal)
                   : value.vt == VT_I4   ? std::to_string(value.lVal)
                   : value.vt == VT_BOOL ? (value.boolVal ? "true" : "false")
                                         : "null";
            VariantClear(&value);
        }
        return out + "}";
    };
    auto step = [&](HUIANODE from, int direction) -> HUIANODE {
        UiaConditionTrue condition;
        UiaCacheRequestPlain request{&condition, 1, nullptr, 0, nullptr, 0, 1};
        SAFEARRAY* data = nullptr;
        BSTR tree = nullptr;
        HUIANODE to = nullptr;
        if (SUCCEEDED(navigate(from, direction, &condition, &request, &data, &tree)) && data != nullptr) {
            LONG at[2] = {0, 0};
            VARIANT element{};
            if (SUCCEEDED(SafeArrayGetElement(data, at, &element))) {
                nodeFromVariant(&element, &to);
            }
            SafeArrayDestroy(data);
        }
        SysFreeString(tree);
        return to;
    };
    walk.Set(&AutomationWalk::self, describe(root));
    int count = 0;
    for (HUIANODE child = step(root, kNavigateFirstChild); child != nullptr && count < 64; ++count) {
        walk.AddChild(describe(child));
        HUIANODE next = step(child, kNavigateNextSibling);
        release(child);
        child = next;
    }
    release(root);
    return 0;
}

// Prints what the walk read once it is over, or, once the deadline has passed, what it had read by then with the
// milliseconds waited, and ends at once: a client that gets no answer must not hold up whoever runs it.
int PrintAutomation(HWND window, DWORD deadline) {
    AutomationWalk walk;
    walk.window = window;
    InitializeCriticalSection(&walk.lock);
    HANDLE thread = CreateThread(nullptr, 0, WalkAutomation, &walk, 0, nullptr);
    if (thread == nullptr) {
        return 2;
    }
    const bool over = WaitForSingleObject(thread, deadline) == WAIT_OBJECT_0;
    if (!over) {
        walk.Set(&AutomationWalk::error, ", \"timeout\": " + std::to_string(deadline));
    }
    std::printf("%s\n", walk.Json().c_str());
    std::fflush(stdout);
    DWORD code = 1;
    if (!over || !GetExitCodeThread(thread, &code)) {
        TerminateProcess(GetCurrentProcess(), 3); // the walk's thread still waits for an answer
    }
    CloseHandle(thread);
    return static_cast<int>(code);
}

// Asks a window's UI Automation root for its name as a client in a loop does, a number of times, each node released
// once read; prints how many were answered with a name, a line every 50 asks, so that a test sees where it stopped.
int AskAutomationRepeatedly(HWND window, int asks) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    const auto nodeFromHandle = ModuleFunction<HRESULT(WINAPI*)(HWND, HUIANODE*)>(core, "UiaNodeFromHandle");
    const auto propertyValue = ModuleFunction<HRESULT(WINAPI*)(HUIANODE, int, VARIANT*)>(core, "UiaGetPropertyValue");
    const auto release = ModuleFunction<BOOL(WINAPI*)(HUIANODE)>(core, "UiaNodeRelease");
    if (nodeFromHandle == nullptr || propertyValue == nullptr || release == nullptr) {
        return 2;
    }
    int answered = 0;
    for (int ask = 1; ask <= asks; ++ask) {
        HUIANODE node = nullptr;
        if (SUCCEEDED(nodeFromHandle(window, &node)) && node != nullptr) {
            VARIANT name{};
            if (SUCCEEDED(propertyValue(node, 30005, &name)) && name.vt == VT_BSTR && SysStringLen(name.bstrVal) > 0) {
                ++answered;
            }
            VariantClear(&name);
            release(node);
        }
        if (ask % 50 == 0 || ask == asks) {
            std::printf("%d asked, %d answered\n", ask, answered);
            std::fflush(stdout);
        }
    }
    return 0;
}

// Prints a line at once, for the test that waits for it.
void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Answers this thread's messages for so many milliseconds, or until a quit is posted.
void PumpMessagesFor(DWORD milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    MSG message;
    while (GetTickCount() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                return;
            }
            DispatchMessageW(&message);
        }
    }
}

// A program's window that takes the foreground: told to close, it says it goes, as Windows says it for every window
// and Wine does not, and ends the probe.
LRESULT CALLBACK ForegroundWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        NotifyWinEvent(EVENT_OBJECT_DESTROY, window, OBJID_WINDOW, CHILDID_SELF);
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Shows a window at a rectangle (with a caption: maximised instead) that takes the foreground, and says so as Windows
// does (EVENT_SYSTEM_FOREGROUND, which Wine does not send); prints its handle and keeps it until it is told to close,
// or for the given milliseconds at most.
int ShowForegroundWindow(RECT at, bool caption, DWORD milliseconds) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ForegroundWindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = L"ProbeForegroundWindow";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"a program", caption ? WS_OVERLAPPEDWINDOW : WS_POPUP,
                                  at.left, at.top, at.right - at.left, at.bottom - at.top, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    if (window == nullptr) {
        return 1;
    }
    ShowWindow(window, caption ? SW_SHOWMAXIMIZED : SW_SHOW);
    SetForegroundWindow(window);
    NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, window, OBJID_WINDOW, CHILDID_SELF);
    Say(std::to_string(reinterpret_cast<UINT_PTR>(window)).c_str());
    PumpMessagesFor(milliseconds);
    return 0;
}

// The accessibility events a process raises, as a screen reader's hook sees them, for so many milliseconds.
void CALLBACK PrintEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    std::printf("{\"event\": %lu, \"hwnd\": %llu, \"object\": %ld, \"child\": %ld}\n", event,
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)), object, child);
    std::fflush(stdout);
}

int PrintEvents(DWORD processId, DWORD milliseconds) {
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_END, nullptr, PrintEvent, processId, 0,
                                         WINEVENT_OUTOFCONTEXT);
    if (hook == nullptr) {
        return 1;
    }
    Say("listening");
    PumpMessagesFor(milliseconds);
    UnhookWinEvent(hook);
    return 0;
}

// The desktop this Windows gives its programs, as JSON: every system colour (by its COLOR_ index), the menu font the
// non-client metrics name and the face the font mapper draws for it, and the version Windows reports to a program
// without a manifest (GetVersionEx) and the true one (RtlGetVersion).
int PrintDesktop() {
    std::printf("{\"colors\": [");
    for (int index = 0; index <= COLOR_MENUBAR; ++index) {
        const COLORREF c = GetSysColor(index);
        std::printf("%s[%d, %d, %d]", index == 0 ? "" : ", ", GetRValue(c), GetGValue(c), GetBValue(c));
    }
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const LOGFONTW& menu = metrics.lfMenuFont;
    const HDC screen = GetDC(nullptr);
    const HFONT font = CreateFontIndirectW(&menu);
    const HGDIOBJ before = SelectObject(screen, font);
    std::vector<BYTE> outline(GetOutlineTextMetricsW(screen, 0, nullptr));
    std::wstring drawn;
    if (!outline.empty() && GetOutlineTextMetricsW(screen, static_cast<UINT>(outline.size()),
                                                   reinterpret_cast<OUTLINETEXTMETRICW*>(outline.data()))) {
        const auto& metricsDrawn = *reinterpret_cast<const OUTLINETEXTMETRICW*>(outline.data());
        drawn =
            reinterpret_cast<const wchar_t*>(outline.data() + reinterpret_cast<UINT_PTR>(metricsDrawn.otmpFamilyName));
    }
    SelectObject(screen, before);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    std::printf("], \"menu_font\": {\"face\": %s, \"height\": %ld, \"weight\": %ld, \"charset\": %d, \"drawn_as\": %s}",
                Json(menu.lfFaceName).c_str(), menu.lfHeight, menu.lfWeight, menu.lfCharSet, Json(drawn).c_str());
    OSVERSIONINFOW reported{};
    reported.dwOSVersionInfoSize = sizeof reported;
    GetVersionExW(&reported);
    using GetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    OSVERSIONINFOW real{};
    real.dwOSVersionInfoSize = sizeof real;
    if (const auto get = ModuleFunction<GetVersion>(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")) {
        get(&real);
    }
    std::printf(", \"version\": [%lu, %lu, %lu], \"true_version\": [%lu, %lu, %lu]}\n", reported.dwMajorVersion,
                reported.dwMinorVersion, reported.dwBuildNumber, real.dwMajorVersion, real.dwMinorVersion,
                real.dwBuildNumber);
    return 0;
}

// Sets system colours for the session, as a colour scheme chosen in the control panel does (SetSysColors: not kept in
// the registry, gone with the session): arguments in fours, a COLOR_ index and its red, green and blue.
int SetColors(int argc, char** argv) {
    std::vector<INT> indexes;
    std::vector<COLORREF> colors;
    for (int i = 2; i + 3 < argc; i += 4) {
        indexes.push_back(std::atoi(argv[i]));
        colors.push_back(RGB(std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3])));
    }
    return !indexes.empty() && SetSysColors(static_cast<int>(indexes.size()), indexes.data(), colors.data()) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: probe windows | send HWND MSG WPARAM LPARAM | post ... | render ... | "
                             "accessible HWND X Y | events PID MS | syscolor N | ... (see below)\n");
        return 2;
    }
    const std::string command = argv[1];
    // Every top-level window, then every message-only one.
    if (command == "windows") {
        EnumWindows(PrintWindow, 0);
        for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window != nullptr;
             window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
            PrintWindow(window, 1);
        }
        return 0;
    }
    // send HWND MESSAGE WPARAM LPARAM [TIMES]: the last answer, once every one came within its time (a minute: a busy
    // machine may hold a Wine program up for seconds; a window that does not answer at all still fails).
    if ((command == "send" && (argc == 6 || argc == 7)) || (command == "post" && argc == 6)) {
        HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[2], nullptr, 0)));
        const UINT message = static_cast<UINT>(std::strtoul(argv[3], nullptr, 0));
        const WPARAM wParam = static_cast<WPARAM>(std::strtoull(argv[4], nullptr, 0));
        const LPARAM lParam = static_cast<LPARAM>(std::strtoll(argv[5], nullptr, 0));
        if (command == "send") {
            const long times = argc == 7 ? std::atol(argv[6]) : 1;
            DWORD_PTR result = 0;
            for (long sent = 0; sent < times; ++sent) {
                if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, 60000, &result)) {
                    std::printf("timeout after %ld\n", sent);
                    return 1;
                }
            }
            std::printf("sent %llu\n", static_cast<unsigned long long>(result));
            return 0;
        }
        return PostMessageW(window, message, wParam, lParam) ? 0 : 1;
    }
    if (command == "render") {
        return RenderLabel(argc, argv);
    }
    if (command == "lock" && (argc == 4 || argc == 5)) {
        // Holds a file open for the given milliseconds, as another program might: with no sharing, or with "read-write"
        // sharing reading and writing but not deleting (an editor, a sync client, an indexer).
        const bool shared = argc == 5 && std::string(argv[4]) == "read-write";
        HANDLE file = CreateFileW(WideArgument(2).c_str(), GENERIC_READ | GENERIC_WRITE,
                                  shared ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return 1;
        }
        Say("locked");
        Sleep(static_cast<DWORD>(std::atoi(argv[3])));
        CloseHandle(file);
        return 0;
    }
    if (command == "move" && argc == 5) {
        HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[2], nullptr, 0)));
        return SetWindowPos(window, nullptr, std::atoi(argv[3]), std::atoi(argv[4]), 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)
                   ? 0
                   : 1;
    }
    if (command == "modules" && argc == 3) {
        // The full path of every module loaded in a process, one a line.
        HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE,
                                     static_cast<DWORD>(std::strtoul(argv[2], nullptr, 0)));
        if (process == nullptr) {
            std::fprintf(stderr, "OpenProcess failed: %lu\n", GetLastError());
            return 1;
        }
        // The list is read from the other process's memory while it may be loading or unloading a DLL (a thread
        // of the audio stack, a hint's common controls), and such a read fails: ask again until a deadline.
        HMODULE modules[1024];
        DWORD size = 0;
        bool listed = false;
        const ULONGLONG deadline = GetTickCount64() + 10000;
        while (!(listed = EnumProcessModules(process, modules, sizeof modules, &size)) && GetTickCount64() < deadline) {
            Sleep(20);
        }
        if (!listed) {
            std::fprintf(stderr, "EnumProcessModules failed: %lu\n", GetLastError());
        }
        for (DWORD i = 0; listed && i < size / sizeof(HMODULE) && i < 1024; ++i) {
            wchar_t path[MAX_PATH] = {};
            if (GetModuleFileNameExW(process, modules[i], path, MAX_PATH) > 0) {
                std::printf("%s\n", Utf8(path).c_str());
            }
        }
        CloseHandle(process);
        return listed ? 0 : 1;
    }
    if (command == "mode" && argc == 4) {
        // Changes the screen mode, as a user's display settings do.
        DEVMODEW mode{};
        mode.dmSize = sizeof mode;
        mode.dmPelsWidth = static_cast<DWORD>(std::atoi(argv[2]));
        mode.dmPelsHeight = static_cast<DWORD>(std::atoi(argv[3]));
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
        const LONG result = ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr);
        std::printf("%ld\n", result);
        return result == DISP_CHANGE_SUCCESSFUL ? 0 : 1;
    }
    if (command == "monitors") {
        EnumDisplayMonitors(nullptr, nullptr, PrintMonitor, 0);
        return 0;
    }
    if (command == "workarea" && argc == 6) {
        // Sets the primary monitor's work area, as a taskbar that grows or moves does.
        RECT area{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
        return SystemParametersInfoW(SPI_SETWORKAREA, 0, &area, 0) ? 0 : 1;
    }
    if (command == "register" && argc == 3) {
        std::printf("%u\n", RegisterWindowMessageW(WideArgument(2).c_str()));
        return 0;
    }
    if (command == "topmost-window" && argc == 3) {
        // Shows a top-most window of its own, as a taskbar that has just started is, prints its handle and keeps it
        // for the given milliseconds.
        HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"STATIC", L"stand-in taskbar",
                                      WS_POPUP | WS_VISIBLE, 0, 700, 400, 68, nullptr, nullptr, nullptr, nullptr);
        if (window == nullptr) {
            return 1;
        }
        Say(std::to_string(reinterpret_cast<UINT_PTR>(window)).c_str());
        PumpMessagesFor(static_cast<DWORD>(std::atoi(argv[2])));
        return 0;
    }
    if (command == "hold-mark" && argc == 4) {
        // Holds, without taking it, the one-clock mark of an executable for the given milliseconds: what a handle left
        // open by a clock that crashed and has not yet ended would do.
        HANDLE mark = CreateMutexW(nullptr, FALSE, SingleInstanceName(L"Lumvar.Clock.", WideArgument(2)).c_str());
        if (mark == nullptr) {
            return 1;
        }
        Say("holding");
        Sleep(static_cast<DWORD>(std::atoi(argv[3])));
        CloseHandle(mark);
        return 0;
    }
    if (command == "accessible" && argc == 5) {
        HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[2], nullptr, 0)));
        return PrintAccessible(window, POINT{std::atoi(argv[3]), std::atoi(argv[4])});
    }
    if (command == "events" && argc == 4) {
        return PrintEvents(static_cast<DWORD>(std::strtoul(argv[2], nullptr, 0)),
                           static_cast<DWORD>(std::strtoul(argv[3], nullptr, 0)));
    }
    if (command == "foreground-window" && argc == 8) {
        const int left = std::atoi(argv[2]);
        const int top = std::atoi(argv[3]);
        return ShowForegroundWindow(RECT{left, top, left + std::atoi(argv[4]), top + std::atoi(argv[5])},
                                    std::string(argv[6]) == "caption", static_cast<DWORD>(std::atoi(argv[7])));
    }
    if (command == "automation" && (argc == 3 || argc == 4)) {
        // automation HWND [MS]: the walk, given MS milliseconds (20 s unless given) to be over.
        return PrintAutomation(reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[2], nullptr, 0))),
                               argc == 4 ? static_cast<DWORD>(std::strtoul(argv[3], nullptr, 0)) : 20000);
    }
    if (command == "automation-asks" && argc == 4) {
        return AskAutomationRepeatedly(
            reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[2], nullptr, 0))), std::atoi(argv[3]));
    }
    if (command == "window-at" && argc == 4) {
        // The window Windows finds at a screen point, as a click there would.
        std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(
                                  WindowFromPoint(POINT{std::atoi(argv[2]), std::atoi(argv[3])}))));
        return 0;
    }
    if (command == "short-path" && argc == 3) {
        wchar_t shortPath[MAX_PATH] = {};
        if (GetShortPathNameW(WideArgument(2).c_str(), shortPath, MAX_PATH) == 0) {
            return 1;
        }
        std::printf("%ls\n", shortPath);
        return 0;
    }
    if (command == "rights" && (argc == 3 || argc == 4)) {
        // A file's access rights (its DACL) in the security descriptor language: printed, or set to those given.
        const std::wstring path = WideArgument(2);
        if (argc == 4) {
            PSECURITY_DESCRIPTOR descriptor = nullptr;
            if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(WideArgument(3).c_str(), SDDL_REVISION_1,
                                                                      &descriptor, nullptr)) {
                return 1;
            }
            const BOOL set = SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, descriptor);
            LocalFree(descriptor);
            return set ? 0 : 1;
        }
        DWORD size = 0;
        GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
        std::vector<BYTE> descriptor(size);
        wchar_t* text = nullptr;
        if (size == 0 || !GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), size, &size) ||
            !ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor.data(), SDDL_REVISION_1,
                                                                  DACL_SECURITY_INFORMATION, &text, nullptr)) {
            return 1;
        }
        std::printf("%s\n", Utf8(text).c_str());
        LocalFree(text);
        return 0;
    }
    if (command == "add-atom" && argc == 3) {
        // Adds a global atom of the session and takes it away again, as any program may: says whether it could.
        const ATOM atom = GlobalAddAtomW(WideArgument(2).c_str());
        if (atom == 0) {
            std::printf("failed %lu\n", GetLastError());
            return 1;
        }
        GlobalDeleteAtom(atom);
        std::printf("added\n");
        return 0;
    }
    if (command == "acp") {
        std::printf("%u\n", GetACP());
        return 0;
    }
    if (command == "desktop") {
        return PrintDesktop();
    }
    if (command == "set-colors" && argc >= 6 && (argc - 2) % 4 == 0) {
        return SetColors(argc, argv);
    }
    if (command == "syscolor" && argc == 3) {
        const COLORREF c = GetSysColor(std::atoi(argv[2]));
        std::printf("%d %d %d\n", GetRValue(c), GetGValue(c), GetBValue(c));
        return 0;
    }
    return 2;
}
