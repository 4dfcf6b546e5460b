#pragma once

#include "platform/core/Accessibility.h"
#include "platform/core/Controls.h"
#include "platform/win32/ControlPaint.h"
#include "platform/win32/FormDesktop.h"
#include "platform/win32/FormInput.h"
#include "platform/win32/FormScreenReader.h"
#include "platform/win32/Window.h"

#include <memory>
#include <string>
#include <vector>

enum class TCloseAction { caNone, caHide };
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;

// The fixed look of a form: a borderless, optionally top-most and translucent window.
struct FormDesign {
    std::wstring Caption;
    int Left = 0;
    int Top = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    TColor Color = clActiveCaption;
    bool StayOnTop = false;
    int AlphaBlendValue = 255; // 255: opaque
    const wchar_t* IconResource = nullptr;
};

class TForm;

// What a form needs of the application that holds it.
struct FormOwner {
    HWND Window = nullptr;              // owns the form's window, so the form has no taskbar button of its own
    std::function<void(TForm&)> Closed; // the form has closed; without it, a closed form is hidden
};

// A window hosting windowless controls: its size and resolution, its lifecycle, the painting of its controls in
// creation order, and the table of the messages it answers. What it does with the mouse and its menu (FormInput),
// about the desktop around it (FormDesktop) and for a screen reader (FormScreenReader) are classes of their own, each
// with its own state, that the table hands their messages to. While nobody can see the screen (the display is off or
// the session locked) it paints nothing, and repaints all at once when the screen is seen again; in high contrast it
// is drawn opaque in the system's colours.
class TForm : public TObject, public TControlHost, public NativeWindow {
public:
    explicit TForm(const FormDesign& design);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TCloseEvent OnClose;
    TNotifyEvent OnDestroy;
    // A press where no control is.
    TMouseEvent OnMouseDown;
    // The wall clock has moved other than by running: set by hand or by a time sync, daylight saving, or the machine
    // has woken from sleep.
    TNotifyEvent OnWallClockChange;

    // Creates the form's window, owned by the application's; run by the application before Loaded.
    void CreateWindowFor(FormOwner owner);
    // The window class of every form's window.
    static const wchar_t* WindowClassName();
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);

    // The popup menu, with its painter for owner-drawn items.
    void SetPopupMenu(TPopupMenu& menu, TMenuPainter& painter);
    // What a screen reader hears of the form itself: its role, and its value, read when it is asked.
    void SetAccessible(TAccessibleRole role, std::function<std::wstring()> value);

    // Runs the close handler; unless it refuses or fails, tells the owner that the form has closed.
    void Close();
    // The interactive move, following the mouse from the press that started it (platform/win32/MoveLoop.h).
    void StartMove();
    // Whether the form is out of sight of a full-screen window on its monitor (FormDesktop::FollowForeground).
    bool SteppedAside() const { return desktop_.SteppedAside(); }
    // Out of the way, looks whether it still must be (FormDesktop::LookAgainWhileAside).
    void LookAgainWhileAside() { desktop_.LookAgainWhileAside(); }
    // Paints the client area into any device context.
    void PaintTo(HDC dc);
    // The screen resolution the form is drawn at; its design is at 96 DPI.
    int Dpi() const { return dpi_; }
    // Takes the resolution of the monitor the window is on now, re-scaling the form if it has changed.
    void FollowMonitorDpi();

    // Called by the application object in this order. Loaded runs once the components are made; the form itself
    // has nothing to do then.
    virtual void Loaded();
    void DoCreate();
    void Show();
    void DoDestroy();

    // Paints a changed control again, and announces the change if it is one a screen reader should hear of.
    void ControlChanged(const TControl& control, TControlChange change) override;

    // While one lives, the controls that change are painted again together, once it goes: one paint for all.
    class PaintBatch {
    public:
        explicit PaintBatch(TForm& form);
        ~PaintBatch();
        PaintBatch(const PaintBatch&) = delete;
        PaintBatch& operator=(const PaintBatch&) = delete;

    private:
        TForm& form_;
    };

protected:
    // Adds a windowless control on top of those added before.
    void InsertControl(TControl& control);
    // Paints one control; the form paints those that overlap what is to be painted, in creation order.
    virtual void PaintControl(HDC dc, const TControl& control);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // One handler for each message the form answers itself.
    LRESULT WMPaint();
    LRESULT WMPrintClient(HDC dc);
    LRESULT WMMouseButtonDown(TMouseButton button, WPARAM keys, LPARAM point);
    LRESULT WMMouseMove(WPARAM keys, LPARAM point);
    LRESULT WMKeyDown(WPARAM key, LPARAM flags);
    LRESULT WMContextMenu(LPARAM point);
    LRESULT WMMeasureItem(WPARAM control, LPARAM item);
    LRESULT WMDrawItem(WPARAM control, LPARAM item);
    LRESULT WMNotify(LPARAM header);
    LRESULT WMDpiChanged(WPARAM dpi, LPARAM suggested);
    LRESULT WMClose();
    LRESULT WMEndSession(WPARAM ending);
    LRESULT WMTimeChange();
    LRESULT WMSettingChange(WPARAM action, LPARAM area);
    LRESULT WMSysColorChange();
    LRESULT WMTimer(WPARAM id, LPARAM procedure);
    LRESULT WMGetObject(WPARAM flags, LPARAM object);

    void PaintArea(HDC dc, const RECT& area, HDC windowDc);
    void ApplyDpi(int dpi, const RECT* suggested);
    // Whether the close handler lets the form close.
    bool RunCloseHandler();
    // The form has closed: the owner is told.
    void Closed();
    void WallClockChanged();
    void RepaintAll();
    // Takes high contrast as the desktop says it is now: the painter's colours and the window's opacity.
    void FollowContrast();
    // Translucent as designed, or opaque in high contrast. A layered window whose opacity is not set is never drawn.
    void SetOpacity();
    template <typename Handler> void RunOwnHandler(Handler&& handler);

    FormDesign design_;
    FormOwner owner_;
    bool destroyHandled_ = false;
    bool sessionEnding_ = false;
    int dpi_ = 96;
    std::vector<TControl*> controls_;
    ControlPainter painter_;
    std::unique_ptr<OffscreenSurface> buffer_; // what the window shows, painted before it is shown
    int batchedPaints_ = 0;
    RECT batched_{};
    FormDesktop desktop_;
    FormInput input_{controls_};
    FormScreenReader screenReader_{controls_, dpi_};
};
