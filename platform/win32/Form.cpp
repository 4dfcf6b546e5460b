// The form: its window, size and resolution, lifecycle, painting, and the table of the messages it answers. Its input
// (mouse, move, context menu, hints) is in FormInput.cpp, what it does about the desktop around it (monitors,
// taskbar, display, session, high contrast) in FormDesktop.cpp, what it tells a screen reader in FormScreenReader.cpp.
#include "platform/win32/Form.h"

#include "platform/core/Scale.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/ErrorReport.h"
#include "platform/win32/OSError.h"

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

TForm::TForm(const FormDesign& design) : design_(design) {}

const wchar_t* TForm::WindowClassName() {
    return kFormWindowClass;
}

TForm::~TForm() {
    hints_.Destroy();
    screen_.Stop();
    accessibility_.End();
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
    highContrast_ = HighContrastOn();
    painter_.SetHighContrast(highContrast_);
    SetOpacity();
    FollowMonitorDpi();
    screen_.Start(Handle());
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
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
    if (suggested != nullptr) {
        SetWindowPos(Handle(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(Handle(), nullptr, 0, 0, ScaleToDpi(design_.ClientWidth, dpi_),
                     ScaleToDpi(design_.ClientHeight, dpi_), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    hints_.Place(Handle(), dpi_);
    InvalidateRect(Handle(), nullptr, FALSE);
}

int TForm::Left() const {
    RECT r{};
    GetWindowRect(Handle(), &r);
    return r.left;
}

int TForm::Top() const {
    RECT r{};
    GetWindowRect(Handle(), &r);
    return r.top;
}

int TForm::Width() const {
    RECT r{};
    GetWindowRect(Handle(), &r);
    return r.right - r.left;
}

int TForm::Height() const {
    RECT r{};
    GetWindowRect(Handle(), &r);
    return r.bottom - r.top;
}

void TForm::SetLeft(int left) {
    SetWindowPos(Handle(), nullptr, left, Top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetTop(int top) {
    SetWindowPos(Handle(), nullptr, Left(), top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
        Announce(control, change); // also while nobody can see the screen: one who listens need not see it
    }
    if (screen_.Seen()) { // otherwise repainted whole when the screen is seen again
        const RECT bounds = ScaledBounds(control, dpi_);
        InvalidateRect(Handle(), &bounds, FALSE);
    }
}

void TForm::Loaded() {}

void TForm::DoCreate() {
    if (OnCreate) {
        RunHandler([&] { OnCreate(this); });
    }
}

void TForm::Show() {
    if (OnShow) {
        RunHandler([&] { OnShow(this); });
    }
    ShowWindow(Handle(), SW_SHOW);
    UpdateWindow(Handle());
    NoteWhereItIs();
}

void TForm::DoDestroy() {
    if (destroyHandled_) {
        return;
    }
    destroyHandled_ = true;
    if (OnDestroy && sessionEnding_) {
        RunHandlerUnreported([&] { OnDestroy(this); });
    } else if (OnDestroy) {
        RunHandler([&] { OnDestroy(this); });
    }
}

void TForm::Close() {
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) {
        OnClose(this, action);
    }
    if (action == TCloseAction::caNone) {
        return;
    }
    Closed();
}

void TForm::Closed() {
    if (owner_.Closed) {
        owner_.Closed(*this);
    } else {
        ShowWindow(Handle(), SW_HIDE);
    }
}

LRESULT TForm::Perform(UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleMessage(message, wParam, lParam);
}

void TForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) {
        OnMouseDown(this, button, shift, x, y);
    }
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

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == taskbarCreated_ && taskbarCreated_ != 0) {
        return WMTaskbarCreated();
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
    case WM_SYSCOMMAND:
        return WMSysCommand(wParam, lParam);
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
        return WMPowerBroadcast(wParam, lParam);
    case WM_WTSSESSION_CHANGE:
        return WMSessionChange(wParam);
    case WM_DISPLAYCHANGE:
        return WMDisplayChange(wParam, lParam);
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

// Paints only what was invalidated, through a buffer of that size, so the face never flickers.
LRESULT TForm::WMPaint() {
    const PaintScope paint(Handle());
    const RECT& area = paint.Area();
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (paint.Dc() != nullptr && width > 0 && height > 0) {
        OffscreenSurface buffer(paint.Dc(), width, height);
        SetViewportOrgEx(buffer.Dc(), -area.left, -area.top, nullptr);
        PaintArea(buffer.Dc(), area, paint.Dc());
        SetViewportOrgEx(buffer.Dc(), 0, 0, nullptr);
        BitBlt(paint.Dc(), area.left, area.top, width, height, buffer.Dc(), 0, 0, SRCCOPY);
    }
    return 0;
}

LRESULT TForm::WMPrintClient(HDC dc) {
    PaintTo(dc);
    return 0;
}

LRESULT TForm::WMDpiChanged(WPARAM dpi, LPARAM suggested) {
    ApplyDpi(LOWORD(dpi), reinterpret_cast<const RECT*>(suggested));
    CheckDesktopSoon(); // the rectangle Windows suggests may not lie wholly on the new monitor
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

void TForm::WallClockChanged() {
    if (OnWallClockChange) {
        OnWallClockChange(this);
    }
}

// The Windows session is ending and the process may be ended once this returns: do now what closing and destroying
// the form would do, then leave the message loop. Nobody would see an error box now, and one would keep the session
// from ending: what fails is let go, and what it would have written stays as it was.
LRESULT TForm::WMEndSession(WPARAM ending) {
    if (ending) {
        sessionEnding_ = true;
        TCloseAction action = TCloseAction::caHide;
        if (OnClose) {
            RunHandlerUnreported([&] { OnClose(this, action); });
        }
        DoDestroy();
        Closed();
    }
    return 0;
}
