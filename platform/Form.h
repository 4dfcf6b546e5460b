#pragma once

#include "Controls.h"
#include "ControlPaint.h"
#include "Handles.h"

#include <string>
#include <vector>

class TPopupMenu;
class TRzMenuController;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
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

// A window hosting windowless controls. It paints them in creation order, gives a mouse press to the topmost
// visible control under the mouse (or to the form itself), shows their hints and opens the popup menu.
class TForm : public TObject, public TControlHost {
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
    TPopupMenu* PopupMenu = nullptr;
    TRzMenuController* MenuController = nullptr; // paints owner-drawn menu items

    HWND Handle() const { return window_.Get(); }
    const std::wstring& Name() const { return name_; }
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);

    // Runs the close handler; unless it refuses or fails, the main form's close ends the application.
    void Close();
    // Sends a message straight to this form's window procedure.
    LRESULT Perform(UINT message, WPARAM wParam, LPARAM lParam);
    // The form's own mouse-down processing: raises OnMouseDown.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    // Paints the client area into any device context.
    void PaintTo(HDC dc);

    // Called by the application object in this order.
    virtual void Loaded();
    void DoCreate();
    void Show();
    void DoDestroy();

    void InvalidateControl(const TControl& control) override;

protected:
    // Adds a windowless control on top of those added before.
    void InsertControl(TControl& control);
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    bool OnMouseButtonDown(TMouseButton button, WPARAM wParam, LPARAM lParam);
    void OnPaint();
    LRESULT OnNotify(const NMHDR& header);
    void OnContextMenu(LPARAM lParam);
    void OnEndSession();
    void RunMoveLoop();
    void CreateHintWindow();

    std::wstring name_;
    TColor color_;
    bool destroyHandled_ = false;
    UniqueWindow window_;
    UniqueWindow hintWindow_;
    std::vector<TControl*> controls_;
    ControlPainter painter_;
};
