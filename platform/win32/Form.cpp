#include "platform/win32/Form.h"

#include "platform/core/Scale.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/ErrorReport.h"
#include "platform/win32/Layout.h"
#include "platform/win32/Monitors.h"
#include "platform/win32/MoveLoop.h"
#include "platform/win32/OSError.h"

#include <windowsx.h>

#include <algorithm>

namespace {

constexpr wchar_t kFormWindowClass[] = L"TClockForm";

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

} // namespace

TForm::TForm(const FormDesign& design)
    : design_(design), desktop_(FormDesktop::Listener{[this] { WallClockChanged(); }, [this] { FollowContrast(); },
                                                      [this] { RepaintAll(); }}) {}

const wchar_t* TForm::WindowClassName() {
    return kFormWindowClass;
}

TForm::~TForm() {
    input_.Hints().Destroy();
    desktop_.Stop();
    screenReader_.End();
    DestroyHandle();
}

void TForm::CreateWindowFor(FormOwner owner) {
    owner_ = std::move(owner);
    DWORD exStyle = 0;
    if (design_.StayOnTop) {
        exStyle |= WS_EX_TOPMOST;
    }
    if (design_.AlphaBlendValue < 255) {
        exStyle |= WS_EX_LAYERED;
    }
    // Sized for the primary monitor; re-scaled below if the window lands on one of another resolution.
    dpi_ = SystemDpi();
    CreateHandle(WindowClass{kFormWindowClass, CS_DBLCLKS, design_.IconResource, true}, exStyle,
                 design_.Caption.c_str(), WS_POPUP | WS_CLIPCHILDREN, design_.Left, design_.Top,
                 ScaleToDpi(design_.ClientWidth, dpi_), ScaleToDpi(design_.ClientHeight, dpi_), owner_.Window);
    desktop_.Start(Handle(), design_.StayOnTop);
    screenReader_.Start(Handle());
    painter_.SetHighContrast(desktop_.HighContrast());
    SetOpacity();
    FollowMonitorDpi();
}

void TForm::FollowMonitorDpi() {
    const int dpi = DpiOfWindow(Handle());
    if (dpi != dpi_) {
        ApplyDpi(dpi, nullptr);
    }
}

// Re-scales the form for a resolution: its size (or the rectangle Windows suggests), the hints' areas, and a full
// repaint, which makes the painter draw fonts and pictures at the new size.
void TForm::ApplyDpi(int dpi, const RECT* suggested) {
    dpi_ = dpi;
    buffer_.reset(); // made again at the new size
    if (suggested != nullptr) {
        SetWindowPos(Handle(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(Handle(), nullptr, 0, 0, ScaleToDpi(design_.ClientWidth, dpi_),
                     ScaleToDpi(design_.ClientHeight, dpi_), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    input_.Hints().Place(Handle(), dpi_);
    InvalidateRect(Handle(), nullptr, FALSE);
}

int TForm::Left() const {
    return WindowRect(Handle()).left;
}

int TForm::Top() const {
    return WindowRect(Handle()).top;
}

int TForm::Width() const {
    const RECT r = WindowRect(Handle());
    return r.right - r.left;
}

int TForm::Height() const {
    const RECT r = WindowRect(Handle());
    return r.bottom - r.top;
}

void TForm::SetLeft(int left) {
    SetWindowPos(Handle(), nullptr, left, Top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetTop(int top) {
    SetWindowPos(Handle(), nullptr, Left(), top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetPopupMenu(TPopupMenu& menu, TMenuPainter& painter) {
    input_.Menu = &menu;
    input_.MenuPainter = &painter;
}

void TForm::SetAccessible(TAccessibleRole role, std::function<std::wstring()> value) {
    screenReader_.Role = role;
    screenReader_.Value = std::move(value);
}

void TForm::InsertControl(TControl& control) {
    controls_.push_back(&control);
    control.SetHost(this);
}

void TForm::ControlChanged(const TControl& control, TControlChange change) {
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

TForm::PaintBatch::PaintBatch(TForm& form) : form_(form) {
    ++form_.batchedPaints_;
}

TForm::PaintBatch::~PaintBatch() {
    if (--form_.batchedPaints_ == 0 && form_.batched_.right > form_.batched_.left) {
        InvalidateRect(form_.Handle(), &form_.batched_, FALSE);
        form_.batched_ = RECT{};
    }
}

void TForm::Loaded() {}

// The handlers of the form's lifecycle report what they raise in the error box; while the session ends, nobody would
// see the box, and it would keep the session from ending: what fails then is let go.
template <typename Handler> void TForm::RunOwnHandler(Handler&& handler) {
    if (sessionEnding_) {
        RunHandlerUnreported(std::forward<Handler>(handler));
    } else {
        RunHandler(std::forward<Handler>(handler));
    }
}

void TForm::DoCreate() {
    if (OnCreate) {
        RunOwnHandler([&] { OnCreate(this); });
    }
}

void TForm::Show() {
    if (OnShow) {
        RunOwnHandler([&] { OnShow(this); });
    }
    desktop_.FollowForeground(); // behind a full-screen window, the form starts out of its way
    if (!desktop_.SteppedAside()) {
        ShowWindow(Handle(), SW_SHOW);
        UpdateWindow(Handle());
    }
    desktop_.NoteWhereItIs();
}

void TForm::DoDestroy() {
    if (destroyHandled_) {
        return;
    }
    destroyHandled_ = true;
    if (OnDestroy) {
        RunOwnHandler([&] { OnDestroy(this); });
    }
}

void TForm::Close() {
    if (RunCloseHandler()) {
        Closed();
    }
}

bool TForm::RunCloseHandler() {
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) {
        OnClose(this, action);
    }
    return action != TCloseAction::caNone;
}

void TForm::Closed() {
    if (owner_.Closed) {
        owner_.Closed(*this);
    } else {
        ShowWindow(Handle(), SW_HIDE);
    }
}

void TForm::StartMove() {
    RunMoveLoop(Handle());
    desktop_.NoteWhereItIs();
}

void TForm::PaintTo(HDC dc) {
    PaintArea(dc, RECT{0, 0, ScaleToDpi(design_.ClientWidth, dpi_), ScaleToDpi(design_.ClientHeight, dpi_)}, nullptr);
}

// Paints the area, clipped to it: every visible control, or with a window DC given only those that show in its
// clipping region (what was invalidated).
void TForm::PaintArea(HDC dc, const RECT& area, HDC windowDc) {
    const SavedDcState saved(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    FillRect(dc, &area, painter_.Brush(painter_.Paper(design_.Color)));
    for (const TControl* control : controls_) {
        const RECT bounds = ScaledBounds(*control, dpi_);
        if (control->Visible() && (windowDc == nullptr || RectVisible(windowDc, &bounds))) {
            PaintControl(dc, *control);
        }
    }
}

void TForm::PaintControl(HDC dc, const TControl& control) {
    painter_.Paint(dc, control, dpi_);
}

void TForm::RepaintAll() {
    InvalidateRect(Handle(), nullptr, FALSE);
    UpdateWindow(Handle());
}

void TForm::FollowContrast() {
    painter_.SetHighContrast(desktop_.HighContrast());
    SetOpacity();
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TForm::SetOpacity() {
    if (GetWindowLongW(Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) {
        const BYTE alpha = desktop_.HighContrast() ? 255 : static_cast<BYTE>(design_.AlphaBlendValue);
        CheckOS(SetLayeredWindowAttributes(Handle(), 0, alpha, LWA_ALPHA), L"SetLayeredWindowAttributes");
    }
}

void TForm::WallClockChanged() {
    if (OnWallClockChange) {
        OnWallClockChange(this);
    }
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (desktop_.TaskbarCreated(message)) {
        return 0;
    }
    switch (message) {
    case WM_PAINT:
        return WMPaint();
    case WM_PRINTCLIENT:
        return WMPrintClient(reinterpret_cast<HDC>(wParam));
    case WM_ERASEBKGND:
        return 1; // the paint covers the whole area itself
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return WMMouseButtonDown(TMouseButton::mbLeft, wParam, lParam);
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        return WMMouseButtonDown(TMouseButton::mbRight, wParam, lParam);
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        return WMMouseButtonDown(TMouseButton::mbMiddle, wParam, lParam);
    case WM_MOUSEMOVE:
        return WMMouseMove(wParam, lParam);
    case WM_KEYDOWN:
        return WMKeyDown(wParam, lParam);
    case WM_CONTEXTMENU:
        return WMContextMenu(lParam);
    case WM_MEASUREITEM:
        return WMMeasureItem(wParam, lParam);
    case WM_DRAWITEM:
        return WMDrawItem(wParam, lParam);
    case WM_NOTIFY:
        return WMNotify(lParam);
    case WM_DPICHANGED:
        return WMDpiChanged(wParam, lParam);
    case WM_CLOSE:
        return WMClose();
    case WM_QUERYENDSESSION:
        return TRUE; // the clock never holds the session up
    case WM_ENDSESSION:
        return WMEndSession(wParam);
    case WM_TIMECHANGE:
        return WMTimeChange();
    case WM_POWERBROADCAST:
        return desktop_.PowerBroadcast(wParam, lParam);
    case WM_WTSSESSION_CHANGE:
        return desktop_.SessionChange(wParam);
    case WM_DISPLAYCHANGE:
        desktop_.DisplayChange();
        return 0;
    case WM_SETTINGCHANGE:
        return WMSettingChange(wParam, lParam);
    case WM_SYSCOLORCHANGE:
        return WMSysColorChange();
    case WM_TIMER:
        return WMTimer(wParam, lParam);
    case WM_GETOBJECT:
        return WMGetObject(wParam, lParam);
    default:
        return DefaultHandling(message, wParam, lParam);
    }
}

// Paints only what was invalidated, through a buffer the size of the form kept from paint to paint, so the face never
// flickers and a tick makes no bitmap.
LRESULT TForm::WMPaint() {
    const PaintScope paint(Handle());
    const RECT& area = paint.Area();
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (paint.Dc() != nullptr && width > 0 && height > 0) {
        if (!buffer_) {
            buffer_ = std::make_unique<OffscreenSurface>(paint.Dc(), ScaleToDpi(design_.ClientWidth, dpi_),
                                                         ScaleToDpi(design_.ClientHeight, dpi_));
        }
        PaintArea(buffer_->Dc(), area, paint.Dc());
        BitBlt(paint.Dc(), area.left, area.top, width, height, buffer_->Dc(), area.left, area.top, SRCCOPY);
    }
    return 0;
}

LRESULT TForm::WMPrintClient(HDC dc) {
    PaintTo(dc);
    return 0;
}

// A press goes to the topmost visible control under the mouse; where there is none, to the form itself.
LRESULT TForm::WMMouseButtonDown(TMouseButton button, WPARAM keys, LPARAM point) {
    if (!input_.PressOnControl(dpi_, button, keys, point) && OnMouseDown) {
        OnMouseDown(this, button, FormInput::ShiftFromKeys(keys), GET_X_LPARAM(point), GET_Y_LPARAM(point));
    }
    return 0;
}

LRESULT TForm::WMMouseMove(WPARAM keys, LPARAM point) {
    input_.MouseMoved(Handle(), dpi_, keys, point);
    return DefaultHandling(WM_MOUSEMOVE, keys, point);
}

LRESULT TForm::WMKeyDown(WPARAM key, LPARAM flags) {
    if (!input_.MoveByKey(Handle(), dpi_, key)) {
        return DefaultHandling(WM_KEYDOWN, key, flags);
    }
    desktop_.NoteWhereItIs();
    return 0;
}

LRESULT TForm::WMContextMenu(LPARAM point) {
    input_.OpenMenu(Handle(), point);
    return 0;
}

LRESULT TForm::WMMeasureItem(WPARAM control, LPARAM item) {
    return input_.MeasureMenuItem(control, item, dpi_) ? TRUE : DefaultHandling(WM_MEASUREITEM, control, item);
}

LRESULT TForm::WMDrawItem(WPARAM control, LPARAM item) {
    return input_.DrawMenuItem(control, item, dpi_, desktop_.HighContrast())
               ? TRUE
               : DefaultHandling(WM_DRAWITEM, control, item);
}

LRESULT TForm::WMNotify(LPARAM header) {
    input_.Hints().AnswerTextRequest(*reinterpret_cast<const NMHDR*>(header));
    return 0;
}

LRESULT TForm::WMDpiChanged(WPARAM dpi, LPARAM suggested) {
    ApplyDpi(LOWORD(dpi), reinterpret_cast<const RECT*>(suggested));
    desktop_.CheckSoon(); // the rectangle Windows suggests may not lie wholly on the new monitor
    return 0;
}

LRESULT TForm::WMClose() {
    Close();
    return 0;
}

LRESULT TForm::WMTimeChange() {
    WallClockChanged();
    return 0;
}

LRESULT TForm::WMSettingChange(WPARAM action, LPARAM area) {
    desktop_.SettingChange(action);
    return DefaultHandling(WM_SETTINGCHANGE, action, area);
}

// The system's colours have changed: the face is drawn in some of them.
LRESULT TForm::WMSysColorChange() {
    desktop_.SysColorChange();
    InvalidateRect(Handle(), nullptr, FALSE);
    return 0;
}

LRESULT TForm::WMTimer(WPARAM id, LPARAM procedure) {
    return desktop_.Timer(id) ? 0 : DefaultHandling(WM_TIMER, id, procedure);
}

LRESULT TForm::WMGetObject(WPARAM flags, LPARAM object) {
    LRESULT answer = 0;
    return screenReader_.Answer(flags, object, answer) ? answer : DefaultHandling(WM_GETOBJECT, flags, object);
}

// The Windows session is ending and the process may be ended once this returns: do now what closing and destroying
// the form would do, then leave the message loop. What cannot be written now stays as it was (see RunOwnHandler).
LRESULT TForm::WMEndSession(WPARAM ending) {
    if (ending) {
        sessionEnding_ = true;
        RunOwnHandler([&] { RunCloseHandler(); }); // closing whatever it says: the session will not wait
        DoDestroy();
        Closed();
    }
    return 0;
}
