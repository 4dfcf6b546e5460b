// The clock's window: its messages, its face and its life from start to close.
#include "ui/ClockWindow.h"

#include "clock/Chime.h"
#include "desktop/DoNotDisturb.h"
#include "menu/ContextMenu.h"
#include "persist/Autostart.h"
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

// How opaque the face is for each transparency the menu offers (0 of 255 would let it all through): 180 as designed.
BYTE OpacityOf(int transparency) {
    switch (transparency) {
    case 0:
        return 255;
    case 15:
        return 217;
    case 50:
        return 128;
    default:
        return 180;
    }
}

// BeginPaint and EndPaint, paired whatever the painting between them raises.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintScope() { EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC Dc() const { return dc_; }
    const RECT& Area() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

ScreenRect ToScreenRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

BOOL CALLBACK AnswerErrorBox(HWND window, LPARAM) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (lstrcmpW(name, L"#32770") == 0) {
        PostMessageW(window, WM_COMMAND, IDOK, 0);
    }
    return TRUE;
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

// While one lives, a loop of the clock's own runs: a close or the session's end that comes meanwhile waits for it.
class ClockWindow::ModalLoop {
public:
    explicit ModalLoop(ClockWindow& clock) : clock_(clock) { ++clock_.modalLoops_; }
    ~ModalLoop() { --clock_.modalLoops_; }
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;

private:
    ClockWindow& clock_;
};

// A start that fails once the window is made ends it as every window of the clock ends, through WM_DESTROY.
ClockWindow::ClockWindow() {
    atStart_ = ReadSettings(places_);
    choices_ = atStart_.choices;
    try {
        CreateWindows();
        tickTimer_.Configure(1000, true);
        tickTimer_.SetEnabled(true);
        tickTimer_.Attach(Handle());
        if (choices_.On(Command::HourlyChime)) {
            chime_.SwitchOn();
        }
    } catch (...) {
        quitWithWindow_ = false;
        if (Handle() != nullptr) {
            DestroyWindow(Handle());
        }
        throw;
    }
    SetErrorReporter(&ClockWindow::Report, this);
    // Where the settings file puts the window, then whether it starts with Windows: one step, whose failure is shown
    // and lets the clock start.
    RunHandler([this] {
        PlaceAt(atStart_.position);
        if (const std::optional<bool> on = ReadAutostart(ExecutablePath())) {
            autostart_ = *on;
        }
        autostartAtStart_ = autostart_;
    });
}

ClockWindow::~ClockWindow() {
    SetErrorReporter(nullptr, nullptr);
    quitWithWindow_ = false;
    if (Handle() != nullptr) {
        DestroyWindow(Handle());
    }
}

void ClockWindow::CreateWindows() {
    owner_.Create();
    // Sized for the primary monitor; re-scaled below if the window lands on one of another resolution.
    dpi_ = SystemDpi();
    faceDpi_ = FaceDpiOf(dpi_);
    const SIZE size = FaceSize(faceDpi_);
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
    if (atStart_.unusable) {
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
    readers_.Publish();
    RECT changed{};
    for (const PartChange& change : FaceChanges(before, face_)) {
        readers_.Announce(change);
        const RECT bounds = PartBounds(LayoutOf(change.part), faceDpi_);
        UnionRect(&changed, &changed, &bounds);
    }
    if (!IsRectEmpty(&changed) && desktop_.Seen()) {
        InvalidateRect(Handle(), &changed, FALSE);
    }
}

// Paints only what was invalidated, through a buffer the size of the face kept from paint to paint, so the face never
// flickers and a tick makes no bitmap.
LRESULT ClockWindow::OnPaint() {
    const PaintScope paint(Handle());
    const RECT& area = paint.Area();
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (paint.Dc() != nullptr && width > 0 && height > 0) {
        if (!buffer_) {
            const SIZE size = FaceSize(faceDpi_);
            buffer_ = std::make_unique<OffscreenSurface>(paint.Dc(), size.cx, size.cy);
        }
        painter_.Paint(buffer_->Dc(), face_, faceDpi_, area, paint.Dc());
        BitBlt(paint.Dc(), area.left, area.top, width, height, buffer_->Dc(), area.left, area.top, SRCCOPY);
    }
    return 0;
}

// The paint covers the whole area itself.
LRESULT ClockWindow::OnEraseBackground() {
    return 1;
}

// The whole face, into any device context.
LRESULT ClockWindow::OnPrintClient(HDC dc) {
    const SIZE size = FaceSize(faceDpi_);
    painter_.Paint(dc, face_, faceDpi_, RECT{0, 0, size.cx, size.cy}, nullptr);
    return 0;
}

// A press on a part that moves the clock (its background, the time line or the date line) drags it, whichever button it
// is, following the mouse from where it was pressed; a press on the other texts, the dial or the rules does nothing,
// and no press moves a clock pinned in place. A right button's release opens the menu once the drag is over.
LRESULT ClockWindow::OnPress(LPARAM point) {
    const POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    const FacePartLayout* pressed = PartAt(at, faceDpi_, face_);
    if (choices_.On(Command::Pinned) || (pressed != nullptr && !pressed->movesTheClock)) {
        return 0;
    }
    POINT start = at;
    ClientToScreen(Handle(), &start);
    DragEnd end;
    {
        const ModalLoop dragging(*this);
        end = RunDrag(Handle(), start);
    }
    desktop_.NoteWhereItIs();
    AfterModalLoop();
    if (end.contextMenu && Handle() != nullptr) {
        OnContextMenu(MAKELPARAM(end.at.x, end.at.y));
    }
    return 0;
}

LRESULT ClockWindow::OnMouseMove(WPARAM keys, LPARAM point) {
    MSG move{Handle(), WM_MOUSEMOVE, keys, point, static_cast<DWORD>(GetMessageTime()), {}};
    GetCursorPos(&move.pt);
    hints_.MouseMoved(Handle(), faceDpi_, move);
    return DefaultHandling(WM_MOUSEMOVE, keys, point);
}

LRESULT ClockWindow::OnKeyDown(WPARAM key, LPARAM flags) {
    if (choices_.On(Command::Pinned) || !MoveByArrowKey(Handle(), dpi_, key)) {
        return DefaultHandling(WM_KEYDOWN, key, flags);
    }
    desktop_.NoteWhereItIs();
    return 0;
}

// At the mouse, or at the face's top-left corner when opened from the keyboard (Shift+F10, the menu key).
LRESULT ClockWindow::OnContextMenu(LPARAM point) {
    const RECT face = WindowRect(Handle());
    const POINT at = point == -1 ? POINT{face.left, face.top} : POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    Command chosen = Command::None;
    {
        const ModalLoop choosing(*this);
        chosen = ChooseFromContextMenu(Handle(), at, [this](Command command) { return IsTicked(command); });
    }
    OnCommand(chosen);
    AfterModalLoop();
    return 0;
}

// The choices are written when the clock closes.
void ClockWindow::OnCommand(Command command) {
    switch (command) {
    case Command::Autostart:
        autostart_ = !autostart_;
        break;
    case Command::HourlyChime:
        SwitchHourlyChime(!choices_.On(Command::HourlyChime));
        break;
    case Command::Pinned:
        choices_.Set(Command::Pinned, !choices_.On(Command::Pinned));
        break;
    case Command::Size100:
    case Command::Size125:
    case Command::Size150:
    case Command::Size200:
        ChooseSize(MenuItemOf(command)->value);
        break;
    case Command::Transparency0:
    case Command::Transparency15:
    case Command::Transparency30:
    case Command::Transparency50:
        ChooseTransparency(MenuItemOf(command)->value);
        break;
    case Command::Close:
        OnClose();
        break;
    case Command::None:
    case Command::Size:
    case Command::Transparency:
    case Command::Credits:
        break;
    }
}

// A submenu's item is ticked where its value is the one chosen.
bool ClockWindow::IsTicked(Command command) const {
    const MenuItem* item = MenuItemOf(command);
    if (item != nullptr && item->kind == ItemKind::Radio) {
        return choices_.Value(item->parent) == item->value;
    }
    return command == Command::Autostart ? autostart_ : choices_.On(command);
}

void ClockWindow::SwitchHourlyChime(bool on) {
    if (!on) {
        chime_.SwitchOff();
        choices_.Set(Command::HourlyChime, false);
        return;
    }
    RunHandler([this] {
        chime_.SwitchOn(); // a file that cannot be opened is shown, and the choice stays unticked
        choices_.Set(Command::HourlyChime, true);
    });
}

// The menu's items are owner-drawn; any other control's are not the clock's.
LRESULT ClockWindow::OnMeasureItem(WPARAM control, MEASUREITEMSTRUCT& measure) {
    if (control != 0) {
        return DefaultHandling(WM_MEASUREITEM, control, reinterpret_cast<LPARAM>(&measure));
    }
    menuPainter_.MeasureItem(measure, faceDpi_);
    return TRUE;
}

LRESULT ClockWindow::OnDrawItem(WPARAM control, const DRAWITEMSTRUCT& draw) {
    if (control != 0) {
        return DefaultHandling(WM_DRAWITEM, control, reinterpret_cast<LPARAM>(&draw));
    }
    menuPainter_.DrawItem(draw, faceDpi_, desktop_.HighContrast());
    return TRUE;
}

// The hints' window asks for a part's text.
LRESULT ClockWindow::OnNotify(const NMHDR& header) {
    return hints_.AnswerTextRequest(header)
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
    if (closing_) {
        return 0;
    }
    if (modalLoops_ > 0) {
        closeWanted_ = true;
        EndModalLoops(false);
        return 0;
    }
    closing_ = true;
    const bool saved = SaveChoices(SaveFor::Close);
    closing_ = false;
    if (saved || endWanted_) {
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
    static_cast<void>(SaveChoices(SaveFor::SessionEnd));
    if (modalLoops_ > 0 || closing_) {
        endWanted_ = true;
        EndModalLoops(true);
        return 0;
    }
    DestroyWindow(Handle());
    return 0;
}

// The window is going, however it goes: the timer, the hints, the desktop's registrations and the screen readers'
// objects end while it still exists; then the program's loop is told to end, unless the clock itself is going.
LRESULT ClockWindow::OnDestroy() {
    tickTimer_.SetEnabled(false);
    hints_.Destroy();
    desktop_.Stop();
    readers_.End();
    if (quitWithWindow_) {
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
    return readers_.Answer(flags, object, answer) ? answer : DefaultHandling(WM_GETOBJECT, flags, object);
}

// A chime that failed after it began is an error like any other.
LRESULT ClockWindow::OnChimeEnded(WPARAM code) {
    Chime::Ended(code);
    return 0;
}

// The clock started with its defaults: it says why, once.
LRESULT ClockWindow::OnSettingsUnusable() {
    throw EIniFileException(*atStart_.unusable);
}

LRESULT ClockWindow::OnTaskbarCreated() {
    desktop_.TaskbarCreated();
    return 0;
}

bool ClockWindow::SaveChoices(SaveFor reason) {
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
    const bool autostartWritten =
        autostart_ == autostartAtStart_ || write([this] { WriteAutostart(autostart_, ExecutablePath()); });
    if (!autostartWritten && reason == SaveFor::Close) {
        return false;
    }
    write([this] {
        const RECT at = WindowRect(Handle());
        SaveSettings(places_, at.left, at.top, choices_, atStart_);
    });
    return true;
}

void ClockWindow::Report(void* clock, const Exception& error) {
    static_cast<ClockWindow*>(clock)->ShowError(error);
}

void ClockWindow::ShowError(const Exception& error) {
    {
        const ModalLoop box(*this);
        ShowErrorBox(Handle() != nullptr && IsWindowVisible(Handle()) ? Handle() : owner_.Handle(), kTitle,
                     WithFullStop(error.Message()));
    }
    AfterModalLoop();
}

// The menu's loop ends at EndMenu, the drag's once it has lost the mouse; at the session's end an error box is answered
// too, which nobody would see.
void ClockWindow::EndModalLoops(bool boxesToo) {
    EndMenu();
    if (GetCapture() == Handle()) {
        ReleaseCapture();
    }
    if (boxesToo) {
        EnumThreadWindows(GetCurrentThreadId(), AnswerErrorBox, 0);
    }
}

void ClockWindow::AfterModalLoop() {
    if (modalLoops_ > 0 || closing_ || Handle() == nullptr) {
        return; // the loop outside this one, or the close under way, carries it out
    }
    if (endWanted_) {
        DestroyWindow(Handle());
    } else if (std::exchange(closeWanted_, false)) {
        OnClose();
    }
}

void ClockWindow::FollowMonitorDpi() {
    const int dpi = DpiOfWindow(Handle());
    if (dpi != dpi_) {
        ApplyDpi(dpi, nullptr);
    }
}

// Re-scales the face for a resolution: its size (at the place Windows suggests, if it does), the hints' areas, and a
// full repaint, which makes the painter draw fonts and pictures at the new size. The window is always the face's own
// size: a rectangle Windows scales from the old one may be a pixel off it.
void ClockWindow::ApplyDpi(int dpi, const RECT* suggested) {
    dpi_ = dpi;
    faceDpi_ = FaceDpiOf(dpi_);
    buffer_.reset(); // made again at the new size
    const SIZE size = FaceSize(faceDpi_);
    if (suggested != nullptr) {
        SetWindowPos(Handle(), nullptr, suggested->left, suggested->top, size.cx, size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    hints_.Place(Handle(), faceDpi_);
    readers_.Publish();
    InvalidateRect(Handle(), nullptr, FALSE);
}

// The resolution the face is drawn at: the monitor's, grown by the size the user chose.
int ClockWindow::FaceDpiOf(int dpi) const {
    return MulDiv(dpi, choices_.Value(Command::Size), 100);
}

// The face drawn at another size, grown or shrunk about its top-left corner; one that was wholly in view and no
// longer is comes back into view the shortest way.
void ClockWindow::ChooseSize(int percent) {
    choices_.Set(Command::Size, percent);
    ApplyDpi(dpi_, nullptr);
    desktop_.KeepInView();
}

void ClockWindow::ChooseTransparency(int percent) {
    choices_.Set(Command::Transparency, percent);
    SetOpacity();
}

void ClockWindow::MoveTo(int left, int top) {
    SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ClockWindow::SetOpacity() {
    const BYTE alpha = desktop_.HighContrast() ? 255 : OpacityOf(choices_.Value(Command::Transparency));
    CheckOS(SetLayeredWindowAttributes(Handle(), 0, alpha, LWA_ALPHA), L"SetLayeredWindowAttributes");
}
