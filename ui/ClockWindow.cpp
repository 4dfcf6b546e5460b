// The clock's window: its messages, its face and its life from start to close.
#include "ui/ClockWindow.h"

#include "clock/Chime.h"
#include "clock/DateLine.h"
#include "clock/Tick.h"
#include "persist/Autostart.h"
#include "persist/SettingsFile.h"
#include "platform/core/Scale.h"
#include "platform/win32/DoNotDisturb.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/ErrorReport.h"
#include "platform/win32/ExecutablePath.h"
#include "platform/win32/Layout.h"
#include "platform/win32/MenuPopup.h"
#include "platform/win32/Monitors.h"
#include "platform/win32/MoveLoop.h"
#include "platform/win32/OSError.h"
#include "ui/MenuDesign.h"
#include "ui/Placement.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

namespace {

constexpr wchar_t kFaceClass[] = L"LumvarClock";
constexpr wchar_t kOwnerClass[] = L"LumvarClockOwner";
constexpr wchar_t kTitle[] = L"Час - Лумвар"; // the program's, on its error boxes
constexpr wchar_t kFaceTitle[] = L"Годинник";
constexpr wchar_t kChimeFile[] = L"C:\\WINDOWS\\Media\\tada.wav";

// The face as designed, at 96 DPI: where it opens when nothing is stored, its size, colour and opacity.
constexpr int kDesignLeft = 293;
constexpr int kDesignTop = 112;
constexpr int kDesignWidth = 134;
constexpr int kDesignHeight = 98;
constexpr TColor kFaceColor = clActiveCaption;
constexpr BYTE kOpacity = 180;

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

ClockWindow::ClockWindow()
    : desktop_(DesktopWatch::Listener{[this] { OnWallClockChanged(); }, [this] { OnContrastChanged(); },
                                      [this] { RepaintAll(); }}) {
    DesignFace();
    const StoredSettings stored = ReadSettings(SettingsFilePath());
    choicesAtStart_ = stored.choices;
    SetChecked(HourlyChimeItem, stored.choices.hourlyChime);
    SetChecked(PinnedItem, stored.choices.pinned);
    try {
        CreateWindows();
        TickTimer.Attach(Handle());
        if (HourlyChimeItem.Checked) {
            Chime.Open(kChimeFile);
        }
    } catch (...) {
        DestroyHandle(); // before its owner, and telling nothing to a clock that never was
        throw;
    }
    SetErrorReporter([this](const Exception& error) { ShowError(error); });
    // Where the settings file puts the window, then whether it starts with Windows: one step, whose failure is shown
    // and lets the clock start.
    RunHandler([this, &stored] {
        PlaceAt(stored.position);
        ReadAutostartChoice();
    });
}

ClockWindow::~ClockWindow() {
    SetErrorReporter({});
    OnDestroy(); // the registrations end while the window lives
    DestroyHandle();
}

void ClockWindow::CreateWindows() {
    owner_.Create();
    // Sized for the primary monitor; re-scaled below if the window lands on one of another resolution.
    dpi_ = SystemDpi();
    CreateHandle(WindowClass{kFaceClass, CS_DBLCLKS, L"MAINICON", true}, WS_EX_TOPMOST | WS_EX_LAYERED, kFaceTitle,
                 WS_POPUP | WS_CLIPCHILDREN, kDesignLeft, kDesignTop, ScaleToDpi(kDesignWidth, dpi_),
                 ScaleToDpi(kDesignHeight, dpi_), owner_.Handle());
    desktop_.Start(Handle());
    screenReader_.Start(Handle());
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

void ClockWindow::ReadAutostartChoice() {
    if (const auto on = ReadAutostart(ExecutablePath())) {
        SetChecked(AutostartItem, *on);
    }
    autostartAtStart_ = AutostartItem.Checked;
}

void ClockWindow::Show() {
    RunHandler([this] {
        const LocalTime now = Now();
        TimeLine.SetCaption(TimeLineText(now)); // the first face shows the time, not the design's 00:00:00
        DateLine.SetCaption(DateLineText(now));
    });
    desktop_.FollowForeground(); // behind a full-screen window, the clock starts out of its way
    if (!desktop_.SteppedAside()) {
        // The owner is never shown, so the program has no taskbar button at any moment.
        ShowWindow(Handle(), SW_SHOW);
        UpdateWindow(Handle());
    }
    desktop_.NoteWhereItIs();
}

// While one lives, the controls that change are painted again together, once it goes: one paint for all.
class ClockWindow::OnePaint {
public:
    explicit OnePaint(ClockWindow& clock) : clock_(clock) { ++clock_.batchedPaints_; }
    ~OnePaint() {
        if (--clock_.batchedPaints_ == 0 && clock_.batched_.right > clock_.batched_.left) {
            InvalidateRect(clock_.Handle(), &clock_.batched_, FALSE);
            clock_.batched_ = RECT{};
        }
    }
    OnePaint(const OnePaint&) = delete;
    OnePaint& operator=(const OnePaint&) = delete;

private:
    ClockWindow& clock_;
};

void ClockWindow::Tick() {
    desktop_.LookAgainWhileAside();
    const OnePaint onePaint(*this);         // the time line and the dial, and whatever else changes, in one paint
    const LocalTime now = Now();            // one reading for the date and the time lines
    DateLine.SetCaption(DateLineText(now)); // a new day since the last tick: the date line turns over
    // No chime while it is switched off, or while the user must not be disturbed (a presentation, a full-screen
    // program, quiet hours, Do Not Disturb).
    RunTick({TimeLine, SecondsDial, MinuteCounter, HourCounter, HourUnit}, now, [this] {
        if (!HourlyChimeItem.Checked) {
            return;
        }
        ChimeAtFullHour([this] { return SteppedAside() || UserMustNotBeDisturbed(); },
                        [this] {
                            Chime.Stop();
                            Chime.Play(Handle());
                        });
    });
}

LRESULT ClockWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (desktop_.TaskbarCreated(message)) {
        return 0;
    }
    switch (message) {
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_PRINTCLIENT:
        PaintTo(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers the whole area itself
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        OnPress(lParam);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(wParam, lParam);
        return DefaultHandling(message, wParam, lParam);
    case WM_KEYDOWN:
        return OnKeyDown(wParam) ? 0 : DefaultHandling(message, wParam, lParam);
    case WM_CONTEXTMENU:
        OnContextMenu(lParam);
        return 0;
    case WM_MEASUREITEM:
        if (wParam != 0) { // not the menu's
            return DefaultHandling(message, wParam, lParam);
        }
        MenuPainter.MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam), Menu.Images, dpi_);
        return TRUE;
    case WM_DRAWITEM:
        if (wParam != 0) {
            return DefaultHandling(message, wParam, lParam);
        }
        MenuPainter.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), Menu.Images, dpi_,
                             desktop_.HighContrast());
        return TRUE;
    case WM_NOTIFY:
        hints_.AnswerTextRequest(*reinterpret_cast<const NMHDR*>(lParam));
        return 0;
    case WM_DPICHANGED:
        OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE; // the clock never holds the session up
    case WM_ENDSESSION:
        OnEndSession(wParam != FALSE);
        return 0;
    case WM_DESTROY:
        OnDestroy();
        PostQuitMessage(0);
        return 0;
    case WM_TIMECHANGE:
        OnWallClockChanged();
        return 0;
    case WM_POWERBROADCAST:
        return desktop_.PowerBroadcast(wParam, lParam);
    case WM_WTSSESSION_CHANGE:
        return desktop_.SessionChange(wParam);
    case WM_DISPLAYCHANGE:
        desktop_.DisplayChange();
        return 0;
    case WM_SETTINGCHANGE:
        desktop_.SettingChange(wParam);
        return DefaultHandling(message, wParam, lParam);
    case WM_SYSCOLORCHANGE:
        desktop_.SysColorChange(); // the face is drawn in some of the system's colours
        InvalidateRect(Handle(), nullptr, FALSE);
        return 0;
    case WM_GETOBJECT: {
        LRESULT answer = 0;
        return screenReader_.Answer(wParam, lParam, answer) ? answer : DefaultHandling(message, wParam, lParam);
    }
    case MM_MCINOTIFY:
        MciPlayer::Ended(wParam); // a chime that failed after it began is an error like any other
        return 0;
    default:
        return DefaultHandling(message, wParam, lParam);
    }
}

void ClockWindow::OnTimer(UINT_PTR id) {
    if (id == TickTimer.Id()) {
        TickTimer.Fire([this] { Tick(); });
    } else {
        desktop_.Timer(id);
    }
}

// Paints only what was invalidated, through a buffer the size of the face kept from paint to paint, so the face never
// flickers and a tick makes no bitmap.
void ClockWindow::OnPaint() {
    const PaintScope paint(Handle());
    const RECT& area = paint.Area();
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (paint.Dc() != nullptr && width > 0 && height > 0) {
        if (!buffer_) {
            buffer_ = std::make_unique<OffscreenSurface>(paint.Dc(), ScaleToDpi(kDesignWidth, dpi_),
                                                         ScaleToDpi(kDesignHeight, dpi_));
        }
        PaintArea(buffer_->Dc(), area, paint.Dc());
        BitBlt(paint.Dc(), area.left, area.top, width, height, buffer_->Dc(), area.left, area.top, SRCCOPY);
    }
}

void ClockWindow::PaintTo(HDC dc) {
    PaintArea(dc, RECT{0, 0, ScaleToDpi(kDesignWidth, dpi_), ScaleToDpi(kDesignHeight, dpi_)}, nullptr);
}

// Paints the area, clipped to it: every visible control, or with a window DC given only those that show in its
// clipping region (what was invalidated).
void ClockWindow::PaintArea(HDC dc, const RECT& area, HDC windowDc) {
    const SavedDcState saved(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    FillRect(dc, &area, painter_.Brush(painter_.Paper(kFaceColor)));
    for (const FaceItem* control : controls_) {
        const RECT bounds = ScaledBounds(*control, dpi_);
        if (control->Visible() && (windowDc == nullptr || RectVisible(windowDc, &bounds))) {
            painter_.Paint(dc, *control, dpi_);
        }
    }
}

// The topmost visible control at a point of the client area; null where there is none.
const FaceItem* ClockWindow::ControlAt(int x, int y) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        const RECT bounds = ScaledBounds(**it, dpi_);
        if ((*it)->Visible() && x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom) {
            return *it;
        }
    }
    return nullptr;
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

// A press on the face (its background, the time line or the date line) moves the clock, whichever button it is,
// following the mouse from where it was pressed; a press on the other texts, the dial or the rules does nothing, and
// no press moves a clock pinned in place.
void ClockWindow::OnPress(LPARAM point) {
    if (PinnedItem.Checked) {
        return;
    }
    const FaceItem* pressed = ControlAt(GET_X_LPARAM(point), GET_Y_LPARAM(point));
    if (pressed == nullptr || pressed == &Background || pressed == &TimeLine || pressed == &DateLine) {
        POINT start{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
        ClientToScreen(Handle(), &start);
        {
            const ModalLoop moving(*this);
            RunMoveLoop(Handle(), start);
        }
        desktop_.NoteWhereItIs();
        AfterModalLoop();
    }
}

void ClockWindow::OnMouseMove(WPARAM keys, LPARAM point) {
    MSG move{Handle(), WM_MOUSEMOVE, keys, point, static_cast<DWORD>(GetMessageTime()), {}};
    GetCursorPos(&move.pt);
    hints_.MouseMoved(Handle(), dpi_, move);
}

bool ClockWindow::OnKeyDown(WPARAM key) {
    if (PinnedItem.Checked || !MoveByArrowKey(Handle(), dpi_, key)) {
        return false;
    }
    desktop_.NoteWhereItIs();
    return true;
}

// At the mouse, or at the face's top-left corner when opened from the keyboard (Shift+F10, the menu key).
void ClockWindow::OnContextMenu(LPARAM point) {
    const RECT face = WindowRect(Handle());
    const POINT at = point == -1 ? POINT{face.left, face.top} : POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    const MenuItem* chosen = nullptr;
    {
        const ModalLoop choosing(*this);
        chosen = ChooseFromPopupMenu(Menu, Handle(), at);
    }
    // The choices are written when the clock closes.
    if (chosen == &AutostartItem) {
        SetChecked(AutostartItem, !AutostartItem.Checked);
    } else if (chosen == &PinnedItem) {
        SetChecked(PinnedItem, !PinnedItem.Checked);
    } else if (chosen == &HourlyChimeItem) {
        SwitchHourlyChime(!HourlyChimeItem.Checked);
    } else if (chosen == &CloseItem) {
        OnClose();
    }
    AfterModalLoop();
}

void ClockWindow::SwitchHourlyChime(bool on) {
    if (!on) {
        Chime.Close();
        SetChecked(HourlyChimeItem, false);
        return;
    }
    RunHandler([this] {
        Chime.Open(kChimeFile); // a file that cannot be opened is shown, and the item stays unticked
        SetChecked(HourlyChimeItem, true);
    });
}

void ClockWindow::OnDpiChanged(int dpi, const RECT& suggested) {
    ApplyDpi(dpi, &suggested);
    desktop_.CheckSoon(); // the rectangle Windows suggests may not lie wholly on the new monitor
}

// A close that comes while a close is under way (while its error box shows) is the same close: nothing more happens.
void ClockWindow::OnClose() {
    if (closing_) {
        return;
    }
    if (modalLoops_ > 0) {
        closeWanted_ = true;
        EndModalLoops(false);
        return;
    }
    closing_ = true;
    const bool saved = SaveChoices(SaveFor::Close);
    closing_ = false;
    if (saved || endWanted_) {
        DestroyWindow(Handle());
    }
}

// The Windows session is ending and the process may be ended once this returns: the choices are saved now, and what
// cannot be written stays as it was. The window goes now, or as soon as the loop this came in has returned.
void ClockWindow::OnEndSession(bool ending) {
    if (!ending) {
        return;
    }
    static_cast<void>(SaveChoices(SaveFor::SessionEnd));
    if (modalLoops_ > 0 || closing_) {
        endWanted_ = true;
        EndModalLoops(true);
        return;
    }
    DestroyWindow(Handle());
}

namespace {

BOOL CALLBACK AnswerErrorBox(HWND window, LPARAM) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (lstrcmpW(name, L"#32770") == 0) {
        PostMessageW(window, WM_COMMAND, IDOK, 0);
    }
    return TRUE;
}

} // namespace

// The menu's loop ends at EndMenu, the move's once it has lost the mouse; at the session's end an error box is answered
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

// The window is going: the timer, the hints, the desktop's registrations and the screen readers' objects go with it.
void ClockWindow::OnDestroy() {
    TickTimer.SetEnabled(false);
    hints_.Destroy();
    desktop_.Stop();
    screenReader_.End();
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
    const bool autostartWritten = AutostartItem.Checked == autostartAtStart_ ||
                                  write([this] { WriteAutostart(AutostartItem.Checked, ExecutablePath()); });
    if (!autostartWritten && reason == SaveFor::Close) {
        return false;
    }
    write([this] {
        const RECT at = WindowRect(Handle());
        SaveSettings(SettingsFilePath(), at.left, at.top, ClockChoices{HourlyChimeItem.Checked, PinnedItem.Checked},
                     choicesAtStart_);
    });
    return true;
}

void ClockWindow::ShowError(const Exception& error) {
    {
        const ModalLoop box(*this);
        ShowErrorBox(Handle() != nullptr && IsWindowVisible(Handle()) ? Handle() : owner_.Handle(), kTitle, error);
    }
    AfterModalLoop();
}

// The wall clock has jumped (set, daylight saving, a time sync, a wake from sleep): the time and date as they are now,
// the next tick aimed at the next second, nothing counted.
void ClockWindow::OnWallClockChanged() {
    const LocalTime now = Now();
    TimeLine.SetCaption(TimeLineText(now));
    DateLine.SetCaption(DateLineText(now));
    TickTimer.Restart();
}

void ClockWindow::OnContrastChanged() {
    painter_.SetHighContrast(desktop_.HighContrast());
    SetOpacity();
    InvalidateRect(Handle(), nullptr, FALSE);
}

void ClockWindow::ControlChanged(const FaceItem& control, FaceItemChange change) {
    if (Handle() == nullptr) {
        return;
    }
    if (control.AnnounceChanges) {
        screenReader_.Announce(control, change); // also while nobody can see the screen: one who listens need not
    }
    if (desktop_.Seen()) { // otherwise repainted whole when the screen is seen again
        const RECT bounds = ScaledBounds(control, dpi_);
        if (batchedPaints_ > 0) {
            const bool first = batched_.right <= batched_.left;
            batched_ = first ? bounds
                             : RECT{std::min(batched_.left, bounds.left), std::min(batched_.top, bounds.top),
                                    std::max(batched_.right, bounds.right), std::max(batched_.bottom, bounds.bottom)};
        } else {
            InvalidateRect(Handle(), &bounds, FALSE);
        }
    }
}

void ClockWindow::FollowMonitorDpi() {
    const int dpi = DpiOfWindow(Handle());
    if (dpi != dpi_) {
        ApplyDpi(dpi, nullptr);
    }
}

// Re-scales the face for a resolution: its size (or the rectangle Windows suggests), the hints' areas, and a full
// repaint, which makes the painter draw fonts and pictures at the new size.
void ClockWindow::ApplyDpi(int dpi, const RECT* suggested) {
    dpi_ = dpi;
    buffer_.reset(); // made again at the new size
    if (suggested != nullptr) {
        SetWindowPos(Handle(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(Handle(), nullptr, 0, 0, ScaleToDpi(kDesignWidth, dpi_), ScaleToDpi(kDesignHeight, dpi_),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    hints_.Place(Handle(), dpi_);
    InvalidateRect(Handle(), nullptr, FALSE);
}

void ClockWindow::MoveTo(int left, int top) {
    SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ClockWindow::RepaintAll() {
    InvalidateRect(Handle(), nullptr, FALSE);
}

void ClockWindow::SetOpacity() {
    const BYTE alpha = desktop_.HighContrast() ? 255 : kOpacity;
    CheckOS(SetLayeredWindowAttributes(Handle(), 0, alpha, LWA_ALPHA), L"SetLayeredWindowAttributes");
}
