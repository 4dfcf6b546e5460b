// The clock's window: its messages, its face and its life from start to close.
#include "ui/ClockWindow.h"

#include "clock/Chime.h"
#include "desktop/DoNotDisturb.h"
#include "platform/core/Scale.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/ErrorReport.h"
#include "platform/win32/ExecutablePath.h"
#include "platform/win32/Monitors.h"
#include "platform/win32/OSError.h"
#include "ui/Drag.h"
#include "ui/ErrorBoxes.h"
#include "ui/Placement.h"

#include <windowsx.h>

#include <utility>
#include <vector>

namespace {

constexpr wchar_t kFaceClass[] = L"LumvarClock";
constexpr wchar_t kOwnerClass[] = L"LumvarClockOwner";
constexpr wchar_t kTitle[] = L"Час - Лумвар"; // the program's, on its error boxes
constexpr wchar_t kFaceTitle[] = L"Годинник";

// Where the face opens when nothing is stored, at 96 DPI.
constexpr int kDesignLeft = 293;
constexpr int kDesignTop = 112;

ScreenRect ToScreenRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

} // namespace

void ClockWindow::OwnerWindow::Create() {
    // A zero-sized window in the middle of the screen, never shown: it owns the face and carries the title.
    CreateHandle(WindowClass{kOwnerClass, 0, L"MAINICON"}, 0, kTitle,
                 WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                 GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr);
}

const wchar_t* ClockWindow::ClassName() {
    return kFaceClass;
}

const wchar_t* ClockWindow::InstanceMark() {
    return L"Lumvar.Clock.";
}

// A start that fails once the window is made ends it as every window of the clock ends, through WM_DESTROY.
ClockWindow::ClockWindow() {
    settings_ = store_.ReadFile();
    try {
        CreateWindows();
        tickTimer_.Configure(1000, true);
        tickTimer_.SetEnabled(true);
        tickTimer_.Attach(Handle());
        if (settings_.On(Option::Chime)) {
            chime_.SwitchOn();
        }
    } catch (...) {
        loops_.ObjectGoing();
        if (Handle() != nullptr) {
            DestroyWindow(Handle());
        }
        throw;
    }
    SetErrorReporter(&ClockWindow::Report, this);
    // Where the settings file puts the window, then whether it starts with Windows: one step, whose failure is shown
    // and lets the clock start.
    RunHandler([this] {
        PlaceAt(settings_.position);
        settings_[Option::Autostart] = store_.ReadAutostart()[Option::Autostart];
    });
}

ClockWindow::~ClockWindow() {
    SetErrorReporter(nullptr, nullptr);
    loops_.ObjectGoing();
    if (Handle() != nullptr) {
        DestroyWindow(Handle());
    }
}

void ClockWindow::CreateWindows() {
    owner_.Create();
    // Sized for the primary monitor; re-scaled below if the window lands on one of another resolution.
    scale_ = FaceScale::Of(SystemDpi(), settings_[Option::Size]);
    const SIZE size = FaceSize(scale_.faceDpi);
    CreateHandle(WindowClass{kFaceClass, CS_DBLCLKS, L"MAINICON", true}, WS_EX_TOPMOST | WS_EX_LAYERED, kFaceTitle,
                 WS_POPUP | WS_CLIPCHILDREN, kDesignLeft, kDesignTop, size.cx, size.cy, owner_.Handle());
    desktop_.Start(Handle(), kDesktopSettledTimer);
    readers_.Start(Handle());
    painter_.SetHighContrast(desktop_.HighContrast());
    SetOpacity();
    FollowMonitorDpi();
}

void ClockWindow::PlaceAt(const std::optional<StoredPosition>& stored) {
    std::optional<ScreenPoint> storedPlace;
    if (stored) {
        MoveTo(stored->left, stored->top.value_or(WindowRect(Handle()).top));
        FollowMonitorDpi(); // the stored place may be on a monitor of another resolution
        const RECT at = WindowRect(Handle());
        storedPlace = ScreenPoint{at.left, at.top};
    }
    const RECT now = WindowRect(Handle());
    std::vector<ScreenRect> monitors;
    for (const RECT& monitor : MonitorRects()) {
        monitors.push_back(ToScreenRect(monitor));
    }
    const ScreenPoint place = StartingPlace(storedPlace, now.right - now.left, now.bottom - now.top,
                                            ToScreenRect(PrimaryMonitorRect()), monitors);
    MoveTo(place.x, place.y);
}

void ClockWindow::Show() {
    RunHandler([this] { ShowFace(FirstFace(Now())); }); // the first face shows the time, not 00:00:00
    desktop_.FollowForeground();                        // behind a full-screen window, the clock starts out of its way
    if (!desktop_.SteppedAside()) {
        // The owner is never shown, so the program has no taskbar button at any moment.
        ShowWindow(Handle(), SW_SHOW);
        UpdateWindow(Handle());
    }
    desktop_.NoteWhereItIs();
    if (store_.Unusable()) {
        PostMessageW(Handle(), kSettingsUnusable, 0, 0); // said once the face shows, from the message loop
    }
}

LRESULT ClockWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        return OnTimer(wParam);
    case WM_PAINT:
        return OnPaint();
    case WM_PRINTCLIENT:
        return OnPrintClient(reinterpret_cast<HDC>(wParam));
    case WM_ERASEBKGND:
        return OnEraseBackground();
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        return OnPress(lParam);
    case WM_MOUSEMOVE:
        return OnMouseMove(wParam, lParam);
    case WM_KEYDOWN:
        return OnKeyDown(wParam, lParam);
    case WM_CONTEXTMENU:
        return OnContextMenu(lParam);
    case WM_MEASUREITEM:
        return OnMeasureItem(wParam, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_DRAWITEM:
        return OnDrawItem(wParam, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_DPICHANGED:
        return OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
    case WM_CLOSE:
        return OnClose();
    case WM_QUERYENDSESSION:
        return OnQueryEndSession();
    case WM_ENDSESSION:
        return OnEndSession(wParam != FALSE);
    case WM_DESTROY:
        return OnDestroy();
    case WM_TIMECHANGE:
        return OnTimeChange();
    case WM_POWERBROADCAST:
        return OnPowerBroadcast(wParam, lParam);
    case WM_WTSSESSION_CHANGE:
        return OnSessionChange(wParam);
    case WM_DISPLAYCHANGE:
        return OnDisplayChange();
    case WM_SETTINGCHANGE:
        return OnSettingChange(wParam, lParam);
    case WM_SYSCOLORCHANGE:
        return OnSysColorChange();
    case WM_GETOBJECT:
        return OnGetObject(wParam, lParam);
    case MM_MCINOTIFY:
        return OnChimeEnded(wParam);
    case kSettingsUnusable:
        return OnSettingsUnusable();
    default:
        return message == desktop_.TaskbarCreatedMessage() && message != 0 ? OnTaskbarCreated()
                                                                           : DefaultHandling(message, wParam, lParam);
    }
}

LRESULT ClockWindow::OnTimer(UINT_PTR id) {
    switch (id) {
    case kTickTimer:
        tickTimer_.Fire([this] { Tick(); });
        break;
    case kDesktopSettledTimer:
        desktop_.Settled();
        break;
    default:
        break;
    }
    return 0;
}

// While it steps aside for a full-screen window, the clock also looks whether that window is still there. An error of
// the chime ends the tick after the face has moved on: the timer was aimed first, so the next tick comes.
void ClockWindow::Tick() {
    desktop_.LookAgainWhileAside();
    const LocalTime now = Now(); // one reading: the face and the chime agree on the second
    ShowFace(NextFace(face_, now));
    // No chime while it is switched off, or while the user must not be disturbed (a presentation, a full-screen
    // program, quiet hours, Do Not Disturb): asked only at a full hour, read afresh.
    if (chime_.IsOn() && IsFullHour(now) && !desktop_.SteppedAside() && !UserMustNotBeDisturbed()) {
        chime_.Sound(Handle());
    }
}

// A screen reader is told of an announced part's change also while nobody can see the screen; the parts are painted
// again together, in one paint, unless nobody can see them (the whole face is painted once the screen can be seen).
void ClockWindow::ShowFace(const Face& next) {
    const Face before = std::exchange(face_, next);
    if (Handle() == nullptr) {
        return;
    }
    readers_.Publish(face_, scale_.faceDpi);
    RECT changed{};
    for (const PartChange& change : FaceChanges(before, face_)) {
        readers_.Announce(change, face_);
        const RECT bounds = PartBounds(LayoutOf(change.part), scale_.faceDpi);
        UnionRect(&changed, &changed, &bounds);
    }
    if (!IsRectEmpty(&changed) && desktop_.Seen()) {
        InvalidateRect(Handle(), &changed, FALSE);
    }
}

// Paints only what was invalidated, through the painter's buffer.
LRESULT ClockWindow::OnPaint() {
    const PaintScope paint(Handle());
    painter_.PaintThroughBuffer(paint.Dc(), paint.Area(), face_, scale_.faceDpi);
    return 0;
}

// The paint covers the whole area itself.
LRESULT ClockWindow::OnEraseBackground() {
    return 1;
}

// The whole face, into any device context.
LRESULT ClockWindow::OnPrintClient(HDC dc) {
    const SIZE size = FaceSize(scale_.faceDpi);
    painter_.Paint(dc, face_, scale_.faceDpi, RECT{0, 0, size.cx, size.cy}, nullptr);
    return 0;
}

// A press on a part that moves the clock (its background, the time line or the date line) drags it, whichever button it
// is, following the mouse from where it was pressed; a press on the other texts, the dial or the rules does nothing,
// and no press moves a clock pinned in place. A right button's release opens the menu once the drag is over.
LRESULT ClockWindow::OnPress(LPARAM point) {
    const POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    const FacePartLayout* pressed = PartAt(at, scale_.faceDpi, face_);
    if (settings_.On(Option::Pinned) || (pressed != nullptr && !pressed->movesTheClock)) {
        return 0;
    }
    POINT start = at;
    ClientToScreen(Handle(), &start);
    DragEnd end;
    {
        const ModalLoops::Running dragging(loops_);
        end = RunDrag(Handle(), start);
    }
    desktop_.NoteWhereItIs();
    AfterLoopEnded();
    if (end.contextMenu && Handle() != nullptr) {
        OnContextMenu(MAKELPARAM(end.at.x, end.at.y));
    }
    return 0;
}

LRESULT ClockWindow::OnMouseMove(WPARAM keys, LPARAM point) {
    MSG move{Handle(), WM_MOUSEMOVE, keys, point, static_cast<DWORD>(GetMessageTime()), {}};
    GetCursorPos(&move.pt);
    hints_.MouseMoved(Handle(), scale_.faceDpi, move);
    return DefaultHandling(WM_MOUSEMOVE, keys, point);
}

LRESULT ClockWindow::OnKeyDown(WPARAM key, LPARAM flags) {
    if (settings_.On(Option::Pinned) || !MoveByArrowKey(Handle(), scale_.monitorDpi, key)) {
        return DefaultHandling(WM_KEYDOWN, key, flags);
    }
    desktop_.NoteWhereItIs();
    return 0;
}

// At the mouse, or at the face's top-left corner when opened from the keyboard (Shift+F10, the menu key).
LRESULT ClockWindow::OnContextMenu(LPARAM point) {
    const RECT face = WindowRect(Handle());
    const POINT at = point == -1 ? POINT{face.left, face.top} : POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    const MenuItem* chosen = nullptr;
    {
        const ModalLoops::Running choosing(loops_);
        chosen = ChooseFromContextMenu(Handle(), at, settings_);
    }
    OnCommand(chosen);
    AfterLoopEnded();
    return 0;
}

// An option chosen takes effect now and is written when the clock closes.
void ClockWindow::OnCommand(const MenuItem* chosen) {
    if (chosen == nullptr) {
        return;
    }
    if (chosen->action == MenuAction::Close) {
        OnClose();
    } else if (chosen->option != Option::None) {
        Adopt(AfterChoosing(*chosen, settings_), chosen->option);
    }
}

void ClockWindow::Adopt(const Settings& next, Option chosen) {
    const Settings before = std::exchange(settings_, next);
    for (const OptionRow& row : kOptions) {
        if (settings_[row.option] != before[row.option] || row.option == chosen) {
            RunHandler([&] { TakeEffect(row, before); });
        }
    }
}

void ClockWindow::TakeEffect(const OptionRow& row, const Settings& before) {
    switch (row.effect) {
    case Effect::None:
        break;
    case Effect::Chime:
        if (!settings_.On(row.option)) {
            chime_.SwitchOff();
            break;
        }
        try {
            chime_.SwitchOn();
        } catch (...) {
            settings_[row.option] = before[row.option]; // a file that cannot be opened: the choice stays unticked
            throw;
        }
        break;
    case Effect::Scale: // the face grown or shrunk about its top-left corner; one wholly in view comes back into view
        ApplyDpi(scale_.monitorDpi, nullptr);
        desktop_.KeepInView();
        break;
    case Effect::Opacity:
        SetOpacity();
        break;
    }
}

// The menu's items are owner-drawn; any other control's are not the clock's.
LRESULT ClockWindow::OnMeasureItem(WPARAM control, MEASUREITEMSTRUCT& measure) {
    if (control != 0) {
        return DefaultHandling(WM_MEASUREITEM, control, reinterpret_cast<LPARAM>(&measure));
    }
    menuPainter_.MeasureItem(measure, scale_.faceDpi);
    return TRUE;
}

LRESULT ClockWindow::OnDrawItem(WPARAM control, const DRAWITEMSTRUCT& draw) {
    if (control != 0) {
        return DefaultHandling(WM_DRAWITEM, control, reinterpret_cast<LPARAM>(&draw));
    }
    menuPainter_.DrawItem(draw, scale_.faceDpi, desktop_.HighContrast());
    return TRUE;
}

// The hints' window asks for a part's text.
LRESULT ClockWindow::OnNotify(const NMHDR& header) {
    return hints_.AnswerTextRequest(header, face_)
               ? 0
               : DefaultHandling(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

LRESULT ClockWindow::OnDpiChanged(int dpi, const RECT& suggested) {
    ApplyDpi(dpi, &suggested);
    desktop_.CheckSoon(); // the rectangle Windows suggests may not lie wholly on the new monitor
    return 0;
}

// A close that comes while a close is under way (while its error box shows) is the same close: nothing more happens.
LRESULT ClockWindow::OnClose() {
    if (!loops_.CloseNow(Handle())) {
        return 0;
    }
    bool saved = false;
    {
        const ModalLoops::Closing closing(loops_);
        saved = SaveSettings(SaveFor::Close);
    }
    if (saved || loops_.EndWanted()) {
        DestroyWindow(Handle());
    }
    return 0;
}

// The clock never holds the session up.
LRESULT ClockWindow::OnQueryEndSession() {
    return TRUE;
}

// The Windows session is ending and the process may be ended once this returns: the choices are saved now, and what
// cannot be written stays as it was. The window goes now, or as soon as the loop this came in has returned.
LRESULT ClockWindow::OnEndSession(bool ending) {
    if (!ending) {
        return 0;
    }
    static_cast<void>(SaveSettings(SaveFor::SessionEnd));
    if (loops_.EndNow(Handle())) {
        DestroyWindow(Handle());
    }
    return 0;
}

// The window is going, however it goes: the timer, the hints, the desktop's registrations and the screen readers'
// objects end while it still exists; then the program's loop is told to end, unless the clock itself is going.
LRESULT ClockWindow::OnDestroy() {
    tickTimer_.SetEnabled(false);
    hints_.Destroy();
    desktop_.Stop();
    readers_.End();
    if (loops_.QuitWithWindow()) {
        PostQuitMessage(0);
    }
    return 0;
}

// The wall clock has been set (by hand, a time sync, daylight saving): the time and date as they are now, the next
// tick aimed at the next second, nothing counted.
LRESULT ClockWindow::OnTimeChange() {
    ShowFace(FaceAtReading(face_, Now()));
    tickTimer_.Restart();
    return 0;
}

LRESULT ClockWindow::OnPowerBroadcast(WPARAM event, LPARAM setting) {
    Follow(desktop_.PowerBroadcast(event, setting));
    return TRUE;
}

LRESULT ClockWindow::OnSessionChange(WPARAM change) {
    Follow(desktop_.SessionChange(change));
    return 0;
}

LRESULT ClockWindow::OnDisplayChange() {
    desktop_.DisplayChange();
    return 0;
}

LRESULT ClockWindow::OnSettingChange(WPARAM action, LPARAM area) {
    Follow(desktop_.SettingChange(action));
    return DefaultHandling(WM_SETTINGCHANGE, action, area);
}

// The face is drawn in some of the system's colours.
LRESULT ClockWindow::OnSysColorChange() {
    Follow(desktop_.SysColorChange());
    InvalidateRect(Handle(), nullptr, FALSE);
    return 0;
}

// What a change of the desktop asks of the clock: after a wake, the time as after the wall clock was set; after a
// change of high contrast, the face in its colours and opacity; once the screen can be seen again, the whole face.
void ClockWindow::Follow(DesktopWatch::Change change) {
    switch (change) {
    case DesktopWatch::Change::Resumed:
        OnTimeChange();
        break;
    case DesktopWatch::Change::ContrastChanged:
        painter_.SetHighContrast(desktop_.HighContrast());
        SetOpacity();
        InvalidateRect(Handle(), nullptr, FALSE);
        break;
    case DesktopWatch::Change::SeenAgain:
        InvalidateRect(Handle(), nullptr, FALSE);
        break;
    case DesktopWatch::Change::None:
        break;
    }
}

LRESULT ClockWindow::OnGetObject(WPARAM flags, LPARAM object) {
    LRESULT answer = 0;
    return readers_.Answer(flags, object, answer, face_, scale_.faceDpi) ? answer
                                                                         : DefaultHandling(WM_GETOBJECT, flags, object);
}

// A chime that failed after it began is an error like any other.
LRESULT ClockWindow::OnChimeEnded(WPARAM code) {
    Chime::Ended(code);
    return 0;
}

// The clock started with its defaults: it says why, once.
LRESULT ClockWindow::OnSettingsUnusable() {
    throw EIniFileException(*store_.Unusable());
}

LRESULT ClockWindow::OnTaskbarCreated() {
    desktop_.TaskbarCreated();
    return 0;
}

bool ClockWindow::SaveSettings(SaveFor reason) {
    const bool shown = reason == SaveFor::Close;
    const auto write = [shown](auto&& step) {
        try {
            step();
            return true;
        } catch (...) {
            if (shown) {
                ReportCurrentException();
            }
            return false;
        }
    };
    // Only a choice the user changed here is written: a value that names another copy of the clock stays that copy's.
    if (!write([this] { store_.SaveAutostart(settings_); }) && reason == SaveFor::Close) {
        return false;
    }
    write([this] {
        const RECT at = WindowRect(Handle());
        Settings now = settings_;
        now.position = StoredPosition{at.left, at.top};
        store_.SaveFile(now);
    });
    return true;
}

void ClockWindow::Report(void* clock, const Exception& error) {
    static_cast<ClockWindow*>(clock)->ShowError(error);
}

// One box at a time: an error that comes while one shows (from the tick or the paint its loop runs, say) waits for it,
// and one the box shows already is not shown again until it is answered.
void ClockWindow::ShowError(const Exception& error) {
    std::wstring text = WithFullStop(error.Message());
    if (!loops_.ErrorComes(text)) {
        return;
    }
    do {
        const ModalLoops::Running box(loops_);
        ShowErrorBox(Handle() != nullptr && IsWindowVisible(Handle()) ? Handle() : owner_.Handle(), kTitle, text);
    } while (loops_.NextError(text));
    AfterLoopEnded();
}

void ClockWindow::AfterLoopEnded() {
    switch (loops_.AfterLoop(Handle())) {
    case ModalLoops::Waiting::End:
        DestroyWindow(Handle());
        break;
    case ModalLoops::Waiting::Close:
        OnClose();
        break;
    case ModalLoops::Waiting::Nothing:
        break;
    }
}

void ClockWindow::FollowMonitorDpi() {
    const int dpi = DpiOfWindow(Handle());
    if (dpi != scale_.monitorDpi) {
        ApplyDpi(dpi, nullptr);
    }
}

// Re-scales the face for a resolution: its size (at the place Windows suggests, if it does), the hints' areas, and a
// full repaint, which makes the painter draw fonts and pictures at the new size. The window is always the face's own
// size: a rectangle Windows scales from the old one may be a pixel off it.
void ClockWindow::ApplyDpi(int dpi, const RECT* suggested) {
    scale_ = FaceScale::Of(dpi, settings_[Option::Size]);
    const SIZE size = FaceSize(scale_.faceDpi);
    if (suggested != nullptr) {
        SetWindowPos(Handle(), nullptr, suggested->left, suggested->top, size.cx, size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    hints_.Place(Handle(), scale_.faceDpi);
    readers_.Publish(face_, scale_.faceDpi);
    InvalidateRect(Handle(), nullptr, FALSE);
}

void ClockWindow::MoveTo(int left, int top) {
    SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ClockWindow::SetOpacity() {
    const BYTE alpha =
        desktop_.HighContrast() ? 255 : OfferedOf(Option::Transparency, settings_[Option::Transparency]).opacity;
    CheckOS(SetLayeredWindowAttributes(Handle(), 0, alpha, LWA_ALPHA), L"SetLayeredWindowAttributes");
}
