// The form: its window, size and resolution, lifecycle, painting and message handling. Its input (mouse, move,
// context menu, hints) is in FormInput.cpp.
#include "platform/win32/Form.h"

#include "platform/core/Menus.h"
#include "platform/core/Scale.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/ErrorReport.h"
#include "platform/win32/MenuController.h"

#include <commctrl.h>

namespace {

constexpr wchar_t kFormWindowClass[] = L"TClockForm";

} // namespace

TForm::TForm(const FormDesign& design) : design_(design) {}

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
    if (exStyle & WS_EX_LAYERED) {
        SetLayeredWindowAttributes(Handle(), 0, static_cast<BYTE>(design_.AlphaBlendValue), LWA_ALPHA);
    }
    FollowMonitorDpi();
}

void TForm::FollowMonitorDpi() {
    const int dpi = DpiOfWindow(Handle());
    if (dpi != dpi_) {
        ApplyDpi(dpi, nullptr);
    }
}

// Re-scales the form for a resolution: its size (or the rectangle Windows suggests), the hints' areas, and a
// full repaint, which makes the painter draw fonts and pictures at the new size.
void TForm::ApplyDpi(int dpi, const RECT* suggested) {
    dpi_ = dpi;
    if (suggested != nullptr) {
        SetWindowPos(Handle(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(Handle(), nullptr, 0, 0, ScaleToDpi(design_.ClientWidth, dpi_),
                     ScaleToDpi(design_.ClientHeight, dpi_), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    PlaceHints();
    InvalidateRect(Handle(), nullptr, FALSE);
}

TForm::~TForm() {
    hintWindow_.Reset();
    DestroyHandle();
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

void TForm::InvalidateControl(const TControl& control) {
    const RECT bounds = ScaledBounds(control, dpi_);
    InvalidateRect(Handle(), &bounds, FALSE);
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
}

void TForm::DoDestroy() {
    if (destroyHandled_) {
        return;
    }
    destroyHandled_ = true;
    if (OnDestroy) {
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
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    FillRect(dc, &area, painter_.Brush(design_.Color));
    for (const TControl* control : controls_) {
        const RECT bounds = ScaledBounds(*control, dpi_);
        if (control->Visible() && (windowDc == nullptr || RectVisible(windowDc, &bounds))) {
            PaintControl(dc, *control);
        }
    }
    RestoreDC(dc, saved);
}

void TForm::PaintControl(HDC dc, const TControl& control) {
    painter_.Paint(dc, control, dpi_);
}

// Paints only what was invalidated, through a buffer of that size, so the face never flickers.
void TForm::OnPaint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(Handle(), &paint);
    const RECT& area = paint.rcPaint;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width > 0 && height > 0) {
        OffscreenSurface buffer(dc, width, height);
        SetViewportOrgEx(buffer.Dc(), -area.left, -area.top, nullptr);
        PaintArea(buffer.Dc(), area, dc);
        SetViewportOrgEx(buffer.Dc(), 0, 0, nullptr);
        BitBlt(dc, area.left, area.top, width, height, buffer.Dc(), 0, 0, SRCCOPY);
    }
    EndPaint(Handle(), &paint);
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_PRINTCLIENT:
        PaintTo(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnMouseButtonDown(TMouseButton::mbLeft, wParam, lParam);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        OnMouseButtonDown(TMouseButton::mbRight, wParam, lParam);
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        OnMouseButtonDown(TMouseButton::mbMiddle, wParam, lParam);
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MOVE && (wParam & 0x000F) == HTCAPTION) {
            RunMoveLoop();
            return 0;
        }
        break;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam) {
            OnEndSession();
        }
        return 0;
    case WM_CONTEXTMENU:
        OnContextMenu(lParam);
        return 0;
    case WM_MEASUREITEM:
        if (MenuController != nullptr && PopupMenu != nullptr && wParam == 0) {
            MenuController->MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam), PopupMenu->Images, dpi_);
            return TRUE;
        }
        break;
    case WM_DRAWITEM:
        if (MenuController != nullptr && PopupMenu != nullptr && wParam == 0) {
            MenuController->DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), PopupMenu->Images, dpi_);
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE:
        // The hints' window is made when the mouse first comes over the form, which many runs never see. (Windows
        // also sends a mouse move when a window appears or moves, wherever the mouse is: that one does not count.)
        if (!hintsTried_ && IsMouseOver()) {
            hintsTried_ = true;
            CreateHintWindow();
            if (hintWindow_) {
                // The hints' window watches the mouse from the next move on: show it this one too, so that a mouse
                // that comes to rest at once still gets its hint.
                MSG move{Handle(), message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
                GetCursorPos(&move.pt);
                SendMessageW(hintWindow_.Get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
            }
        }
        break;
    case WM_DPICHANGED:
        ApplyDpi(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_CLOSE:
        Close();
        return 0;
    default:
        break;
    }
    return DefaultHandling(message, wParam, lParam);
}

// The Windows session is ending and the process may be ended once this returns: do now what closing and
// destroying the form would do, then leave the message loop.
void TForm::OnEndSession() {
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) {
        RunHandler([&] { OnClose(this, action); });
    }
    DoDestroy();
    Closed();
}
