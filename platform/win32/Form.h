#pragma once

#include "platform/core/Accessibility.h"
#include "platform/core/Controls.h"
#include "platform/win32/ControlPaint.h"
#include "platform/win32/FormAccessible.h"
#include "platform/win32/Hints.h"
#include "platform/win32/ScreenWatch.h"
#include "platform/win32/Window.h"

#include <string>
#include <vector>

class TPopupMenu;
class TRzMenuController;

enum class TCloseAction { caNone, caHide };
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;

// The fixed look of a form: a borderless, optionally top-most and translucent window.
struct FormDesign {
    std::wstring Name;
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

// A window hosting windowless controls. It paints them in creation order, gives a mouse press to the topmost
// visible control under the mouse (or to the form itself), shows their hints and opens the popup menu.
// On a desktop that changes under it: a form that was wholly visible and no longer is after the monitors, the screen
// mode or the work area change is moved the shortest way back into view (one left wholly off every monitor too), a
// top-most form is put on top again when the taskbar restarts or the display changes, and while nobody can see the
// screen (the display is off or the session locked) it paints nothing, and repaints all at once when the screen is
// seen again. In high contrast it is drawn opaque in the system's colours.
class TForm : public TObject, public TControlHost, public NativeWindow, private AccessibleFace {
public:
    explicit TForm(const FormDesign& design);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TCloseEvent OnClose;
    TNotifyEvent OnDestroy;
    TMouseEvent OnMouseDown;
    // The wall clock has moved other than by running: set by hand or by a time sync, daylight saving, or the machine
    // has woken from sleep.
    TNotifyEvent OnWallClockChange;
    TPopupMenu* PopupMenu = nullptr;
    TRzMenuController* MenuController = nullptr; // paints owner-drawn menu items
    // What a screen reader hears of the form itself: its role, and its value, read when it is asked.
    TAccessibleRole AccessibleRole = TAccessibleRole::Client;
    std::function<std::wstring()> AccessibleValue;

    // Creates the form's window, owned by the application's; run by the application before Loaded.
    void CreateWindowFor(FormOwner owner);
    // The window class of every form's window.
    static const wchar_t* WindowClassName();
    const std::wstring& Name() const { return design_.Name; }
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);

    // Runs the close handler; unless it refuses or fails, tells the owner that the form has closed.
    void Close();
    // Sends a message straight to this form's window procedure.
    LRESULT Perform(UINT message, WPARAM wParam, LPARAM lParam);
    // The form's own mouse-down processing: raises OnMouseDown.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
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

protected:
    // Adds a windowless control on top of those added before.
    void InsertControl(TControl& control);
    // Paints one control; the form paints those that overlap what is to be painted, in creation order.
    virtual void PaintControl(HDC dc, const TControl& control);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // One handler for each message the form answers itself (FormInput.cpp has those of the mouse and the menu).
    LRESULT WMPaint();
    LRESULT WMPrintClient(HDC dc);
    LRESULT WMMouseButtonDown(TMouseButton button, WPARAM keys, LPARAM point);
    LRESULT WMMouseMove(WPARAM keys, LPARAM point);
    LRESULT WMSysCommand(WPARAM command, LPARAM point);
    LRESULT WMContextMenu(LPARAM point);
    LRESULT WMMeasureItem(WPARAM control, LPARAM item);
    LRESULT WMDrawItem(WPARAM control, LPARAM item);
    LRESULT WMNotify(LPARAM header);
    LRESULT WMDpiChanged(WPARAM dpi, LPARAM suggested);
    LRESULT WMClose();
    LRESULT WMEndSession(WPARAM ending);
    LRESULT WMTimeChange();
    LRESULT WMPowerBroadcast(WPARAM event, LPARAM setting);
    LRESULT WMSessionChange(WPARAM change);
    LRESULT WMDisplayChange(WPARAM depth, LPARAM size);
    LRESULT WMSettingChange(WPARAM action, LPARAM area);
    LRESULT WMTimer(WPARAM id, LPARAM procedure);
    LRESULT WMTaskbarCreated();
    LRESULT WMGetObject(WPARAM flags, LPARAM object);
    LRESULT WMSysColorChange();

    // What a screen reader hears of the form: see AccessibleRole and AccessibleValue; its name is its owner's title
    // (the application's), or its caption when it has no owner.
    TAccessibleRole FaceRole() const override { return AccessibleRole; }
    std::wstring FaceName() const override;
    std::wstring FaceValue() const override { return AccessibleValue ? AccessibleValue() : std::wstring(); }
    const std::vector<TControl*>& FaceControls() const override { return controls_; }
    RECT FaceBoundsOnScreen(const TControl& control) const override;

    void PaintArea(HDC dc, const RECT& area, HDC windowDc);
    void ApplyDpi(int dpi, const RECT* suggested);
    void Closed();
    void Announce(const TControl& control, TControlChange change);
    void WallClockChanged();
    // Repaints the whole form at once if the screen has just come back into sight.
    void RepaintIfSeenAgain(bool seenBefore);
    // Notes whether the form lies wholly in view where it is now: what a change of the desktop is measured against.
    void NoteWhereItIs();
    // A burst of desktop changes leads to one check, once it is over.
    void CheckDesktopSoon();
    void KeepInView();
    void PutOnTopAgain();
    // Takes whether high contrast is on now, and draws the form so if that has changed.
    void FollowContrast();
    // Translucent as designed, or opaque in high contrast. A layered window whose opacity is not set is never drawn.
    void SetOpacity();
    static bool HighContrastOn();

    FormDesign design_;
    FormOwner owner_;
    bool destroyHandled_ = false;
    bool sessionEnding_ = false;
    int dpi_ = 96;
    bool whollyVisible_ = true;
    bool highContrast_ = false;
    UINT taskbarCreated_ = 0;
    std::vector<TControl*> controls_;
    FormHints hints_{controls_};
    ScreenWatch screen_;
    FormAccessibility accessibility_;
    ControlPainter painter_;
};
