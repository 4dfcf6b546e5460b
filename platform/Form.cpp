/*
 * Runs a borderless window that paints its own controls and routes messages to event handlers.
 * Messages enter through WindowProcedure, which finds the form in the window's user data, and pass
 * to WndProc, which shares them out to the painting, mouse, menu, hint and closing code. The order
 * of the control vector matters throughout: painting goes forwards, hit testing backwards, and the
 * index doubles as the id of a hint. Controls have to be inserted before Loaded to get a hint,
 * since the hints are registered there.
 */
#include "Form.h"

#include "Application.h"
#include "MenuController.h"
#include "Menus.h"

#include <commctrl.h>
#include <windowsx.h>

namespace {

constexpr wchar_t kFormWindowClass[] = L"TClockForm";

TShiftState ShiftFromKeys(WPARAM keys) {
    TShiftState shift = 0;
    shift |= (keys & MK_SHIFT) ? ssShift : 0;
    shift |= (keys & MK_CONTROL) ? ssCtrl : 0;
    shift |= (keys & MK_LBUTTON) ? ssLeft : 0;
    shift |= (keys & MK_RBUTTON) ? ssRight : 0;
    shift |= (keys & MK_MBUTTON) ? ssMiddle : 0;
    // Mouse messages carry no flag for Alt, so its state is read from the keyboard; a negative
    // result means the key is down.
    shift |= (GetKeyState(VK_MENU) < 0) ? ssAlt : 0;
    return shift;
}

void RegisterFormClass(const wchar_t* iconResource) {
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(GetModuleHandleW(nullptr), kFormWindowClass, &windowClass)) {
        return;
    }
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    // Messages sent during creation get default handling; the constructor puts WindowProcedure in
    // place afterwards.
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    if (iconResource != nullptr) {
        windowClass.hIcon = LoadIconW(windowClass.hInstance, iconResource);
    }
    windowClass.lpszClassName = kFormWindowClass;
    RegisterClassExW(&windowClass);
}

} // namespace

TForm::TForm(const FormDesign& design) : name_(design.Name), color_(design.Color) {
    RegisterFormClass(design.IconResource);
    DWORD exStyle = 0;
    if (design.StayOnTop) {
        exStyle |= WS_EX_TOPMOST;
    }
    if (design.AlphaBlendValue < 255) {
        exStyle |= WS_EX_LAYERED;
    }
    // A WS_POPUP window without border styles is all client area, so the client size can be passed
    // as the window size.
    window_.Reset(CreateWindowExW(exStyle, kFormWindowClass, design.Caption.c_str(), WS_POPUP | WS_CLIPCHILDREN,
                                  design.Left, design.Top, design.ClientWidth, design.ClientHeight,
                                  Application.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr));
    // Set before the procedure is swapped, so WindowProcedure finds the form from its first
    // message on.
    SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TForm::WindowProcedure));
    if (exStyle & WS_EX_LAYERED) {
        // A layered window does not become visible until its attributes have been set.
        SetLayeredWindowAttributes(window_.Get(), 0, static_cast<BYTE>(design.AlphaBlendValue), LWA_ALPHA);
    }
}

TForm::~TForm() {
    hintWindow_.Reset();
    if (window_) {
        // Members are destroyed after this body, controls_ and painter_ before window_. With the
        // pointer cleared, messages sent while the window goes away get default handling instead
        // of reaching a half-destroyed form.
        SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
    }
}

int TForm::Left() const {
    RECT r{};
    GetWindowRect(window_.Get(), &r);
    return r.left;
}

int TForm::Top() const {
    RECT r{};
    GetWindowRect(window_.Get(), &r);
    return r.top;
}

int TForm::Width() const {
    RECT r{};
    GetWindowRect(window_.Get(), &r);
    return r.right - r.left;
}

int TForm::Height() const {
    RECT r{};
    GetWindowRect(window_.Get(), &r);
    return r.bottom - r.top;
}

void TForm::SetLeft(int left) {
    SetWindowPos(window_.Get(), nullptr, left, Top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetTop(int top) {
    SetWindowPos(window_.Get(), nullptr, Left(), top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::InsertControl(TControl& control) {
    controls_.push_back(&control);
    control.SetHost(this);
}

void TForm::InvalidateControl(const TControl& control) {
    RECT bounds{control.Left, control.Top, control.Left + control.Width, control.Top + control.Height};
    // No erase is requested, since PaintTo fills the background itself.
    InvalidateRect(window_.Get(), &bounds, FALSE);
}

void TForm::Loaded() {
    CreateHintWindow();
}

void TForm::DoCreate() {
    if (OnCreate) {
        RunHandler([&] { OnCreate(this); });
    }
}

void TForm::Show() {
    if (OnShow) {
        RunHandler([&] { OnShow(this); });
    }
    ShowWindow(window_.Get(), SW_SHOW);
    UpdateWindow(window_.Get());
}

void TForm::DoDestroy() {
    if (destroyHandled_) {
        return;
    }
    // Set before the handler runs, so OnDestroy is raised once even if the handler leads back here
    // or the end of the session has already called this.
    destroyHandled_ = true;
    if (OnDestroy) {
        RunHandler([&] { OnDestroy(this); });
    }
}

void TForm::Close() {
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) {
        // Called without RunHandler: an exception leaves Close at once, so the form is not hidden
        // and the application not terminated.
        OnClose(this, action);
    }
    if (action == TCloseAction::caNone) {
        return;
    }
    // Actions other than caNone are treated alike: the main form ends the application, another
    // form is hidden.
    if (Application.MainForm() == this) {
        Application.Terminate();
    } else {
        ShowWindow(window_.Get(), SW_HIDE);
    }
}

LRESULT TForm::Perform(UINT message, WPARAM wParam, LPARAM lParam) {
    return WndProc(message, wParam, lParam);
}

void TForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) {
        OnMouseDown(this, button, shift, x, y);
    }
}

void TForm::PaintTo(HDC dc) {
    RECT client{};
    GetClientRect(window_.Get(), &client);
    UniqueGdiObject background(CreateSolidBrush(ResolveColor(color_)));
    FillRect(dc, &client, static_cast<HBRUSH>(background.Get()));
    for (const TControl* control : controls_) {
        if (control->Visible()) {
            painter_.Paint(dc, *control);
        }
    }
}

void TForm::OnPaint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window_.Get(), &paint);
    RECT client{};
    GetClientRect(window_.Get(), &client);
    // The client area is composed off-screen, background first, so the steps in between do not
    // flicker on screen. BeginPaint clips the final copy to the part that needs repainting.
    OffscreenSurface buffer(dc, client.right, client.bottom);
    PaintTo(buffer.Dc());
    BitBlt(dc, 0, 0, client.right, client.bottom, buffer.Dc(), 0, 0, SRCCOPY);
    EndPaint(window_.Get(), &paint);
}

bool TForm::OnMouseButtonDown(TMouseButton button, WPARAM wParam, LPARAM lParam) {
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    const TShiftState shift = ShiftFromKeys(wParam);
    // Goes backwards because the control added last is painted on top. The first visible control
    // hit takes the press even without a handler, and the form's own OnMouseDown is then not
    // raised. Handlers get coordinates relative to the control: x 42 on a control with Left 30
    // arrives as 12.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl& control = **it;
        if (control.Visible() && control.Contains(x, y)) {
            if (control.OnMouseDown) {
                control.OnMouseDown(&control, button, shift, x - control.Left, y - control.Top);
            }
            return true;
        }
    }
    MouseDown(button, shift, x, y);
    return true;
}

void TForm::CreateHintWindow() {
    hintWindow_.Reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_.Get(),
                                      nullptr, GetModuleHandleW(nullptr), nullptr));
    for (size_t i = 0; i < controls_.size(); ++i) {
        const TControl& control = *controls_[i];
        if (!control.ShowHint) {
            continue;
        }
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = window_.Get();
        // OnNotify uses this index to find the control again, so controls_ must keep its order
        // once the hints are registered.
        tool.uId = i;
        tool.rect = {control.Left, control.Top, control.Left + control.Width, control.Top + control.Height};
        // The text is requested through TTN_GETDISPINFOW when it is needed, so later changes to
        // Hint or visibility are taken into account.
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(hintWindow_.Get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

LRESULT TForm::OnNotify(const NMHDR& header) {
    if (header.hwndFrom == hintWindow_.Get() && header.code == TTN_GETDISPINFOW) {
        auto& info = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
        const TControl* control = info.hdr.idFrom < controls_.size() ? controls_[info.hdr.idFrom] : nullptr;
        // Points into the control's own string without copying it, so Hint must stay unchanged
        // while the tooltip reads it.
        info.lpszText = const_cast<wchar_t*>(control != nullptr && control->Visible() ? control->Hint.c_str() : L"");
        info.hinst = nullptr;
        return 0;
    }
    return 0;
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_PRINTCLIENT:
        PaintTo(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        // Nonzero reports the background as erased; painting covers the whole client area, and
        // erasing first would flicker.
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
        // The low four bits hold a hit-test code: SC_MOVE with HTCAPTION is 0xF012 and starts
        // RunMoveLoop. Plain SC_MOVE, 0xF010, goes on to DefWindowProcW.
        if ((wParam & 0xFFF0) == SC_MOVE && (wParam & 0x000F) == HTCAPTION) {
            RunMoveLoop();
            return 0;
        }
        break;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        // wParam is zero when the session is not ending after all, and the form then carries on.
        if (wParam) {
            OnEndSession();
        }
        return 0;
    case WM_CONTEXTMENU:
        OnContextMenu(lParam);
        return 0;
    case WM_MEASUREITEM:
        // Windows sends wParam 0 when the request comes from a menu and not from a control.
        if (MenuController != nullptr && PopupMenu != nullptr && wParam == 0) {
            MenuController->MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam), PopupMenu->Images);
            return TRUE;
        }
        break;
    case WM_DRAWITEM:
        if (MenuController != nullptr && PopupMenu != nullptr && wParam == 0) {
            MenuController->DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), PopupMenu->Images);
            return TRUE;
        }
        break;
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_CLOSE:
        Close();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_.Get(), message, wParam, lParam);
}

// The interactive move started from a mouse press: the window follows the mouse until the button is released
// (whichever button it was), Return is pressed, or Esc puts it back where it was. A right button's release is
// passed on, so a right click still opens the context menu.
void TForm::RunMoveLoop() {
    HWND window = window_.Get();
    POINT start{};
    GetCursorPos(&start);
    RECT origin{};
    GetWindowRect(window, &origin);
    auto moveTo = [&](int left, int top) {
        SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    auto anyButtonDown = [] {
        return GetAsyncKeyState(VK_LBUTTON) < 0 || GetAsyncKeyState(VK_RBUTTON) < 0 || GetAsyncKeyState(VK_MBUTTON) < 0;
    };
    SetCapture(window);
    MSG message{};
    bool moving = true;
    // Losing the capture to another window also ends the move and leaves the form where it is.
    while (moving && GetCapture() == window) {
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(message.wParam)); // leave the quit for the main loop
            break;
        }
        switch (message.message) {
        case WM_MOUSEMOVE:
            // With no button down the release went unseen; without this check the window would
            // keep following the mouse.
            if (!anyButtonDown()) {
                moving = false;
                break;
            }
            POINT now;
            GetCursorPos(&now);
            // Measured from the start of the move, so skipped mouse messages cause no drift. With
            // origin.left 200 and start.x 250, a mouse at 265 puts the window at 215. Screen
            // coordinates are used because client coordinates shift along with the window.
            moveTo(origin.left + now.x - start.x, origin.top + now.y - start.y);
            break;
        case WM_LBUTTONUP:
        case WM_MBUTTONUP:
            moving = false;
            break;
        case WM_RBUTTONUP:
            moving = false;
            // The capture is given up before dispatching: default handling of this release sends
            // WM_CONTEXTMENU, so the menu opens inside DispatchMessageW and needs the mouse for
            // itself.
            ReleaseCapture();
            DispatchMessageW(&message);
            break;
        case WM_KEYDOWN:
            if (message.wParam == VK_ESCAPE) {
                moveTo(origin.left, origin.top);
                moving = false;
            } else if (message.wParam == VK_RETURN) {
                moving = false;
            }
            break;
        default:
            TranslateMessage(&message);
            DispatchMessageW(&message);
            break;
        }
    }
    if (GetCapture() == window) {
        ReleaseCapture();
    }
}

// The Windows session is ending and the process may be ended once this returns: do now what closing and
// destroying the form would do, then leave the message loop.
void TForm::OnEndSession() {
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) {
        // The action is not examined afterwards: caNone can keep the form open in Close, but not
        // here.
        RunHandler([&] { OnClose(this, action); });
    }
    DoDestroy();
    if (Application.MainForm() == this) {
        Application.Terminate();
    }
}

void TForm::OnContextMenu(LPARAM lParam) {
    if (PopupMenu == nullptr) {
        return;
    }
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (lParam == -1) {
        // Opened from the keyboard: at the window's top-left corner.
        at = {Left(), Top()};
    }
    PopupMenu->Popup(window_.Get(), at.x, at.y);
}

LRESULT CALLBACK TForm::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Null once the destructor has cleared the pointer.
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // The one boundary between the handlers and Windows: whatever a handler raises is reported here.
    try {
        return form->WndProc(message, wParam, lParam);
    } catch (...) {
        Application.HandleException();
        return 0;
    }
}
