#pragma once

#include "persist/SettingsFile.h"
#include "persist/StoredPosition.h"
#include "platform/core/Controls.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Menus.h"
#include "platform/win32/ControlPaint.h"
#include "platform/win32/DesktopWatch.h"
#include "platform/win32/Hints.h"
#include "platform/win32/MediaPlayer.h"
#include "platform/win32/MenuPainter.h"
#include "platform/win32/ScreenReaders.h"
#include "platform/win32/Timer.h"
#include "platform/win32/Window.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The clock: a borderless, translucent, top-most face with no taskbar button, and the menu behind it. Its window
// procedure (HandleMessage) is one switch that reads as what the clock does, each message handed to one handler
// beside it; the helpers with state of their own (the desktop around it, the screen-reader servers, the hints, the
// painter, the menu's painter, the timer and the chime) are members it calls directly. The face is plain data: the
// tick changes its texts and the dial, and the painter draws them.
class ClockWindow : public NativeWindow, private FaceItemHost {
    // The desktop's own timer of the window is 1 (DesktopWatch).
    static constexpr UINT_PTR kTickTimerId = 2;

public:
    // Reads the settings file, makes the window (and the hidden window that owns it, which carries the title and keeps
    // the face off the taskbar), starts the tick and, unless the user switched the chime off, opens it: a chime that
    // cannot be opened raises, and the clock does not start. Then places it where the settings file says and reads
    // whether it starts with Windows; what fails there is shown in the error box, and the clock starts all the same.
    ClockWindow();
    ~ClockWindow() override;

    // The window class of the face, which a second start of the clock looks for.
    static const wchar_t* ClassName();
    // Shows the face with the time and date of now, or keeps it out of the way of a full-screen window.
    void Show();

    // The face, from the bottom up as it is painted (ClockWindowDesign.cpp).
    FacePicture Background;
    FaceText TimeLine;
    FaceDial SecondsDial;    // advances once a tick, 0 to 59
    FaceText ElapsedCaption; // "Пройшло: "
    FaceText MinuteCounter;  // minutes counted since start, as text
    FaceText MinuteUnit;     // "хв."
    FacePicture LowerRule;
    FacePicture UpperRule;
    FaceText DateLine;
    FaceText HourCounter; // hours counted since start, as text; shown from the first hour on
    FaceText HourUnit;    // "г."

    // The context menu, from the top: the user's three choices ("Автозагрузка з Windows", "Щогодинний сигнал",
    // "Закріпити на місці"), a separator, "Закрити", a separator, the credits.
    PopupMenu Menu;
    MenuItem AutostartItem;
    MenuItem HourlyChimeItem; // ticked: the chime sounds at every full hour
    MenuItem PinnedItem;      // ticked: neither a press nor the arrow keys move the clock
    MenuItem ChoicesSeparator;
    MenuItem CloseItem;
    MenuItem CreditsSeparator;
    MenuItem CreditsItem;
    MenuImageList MenuImages;
    MenuItemPainter MenuPainter;

    WindowTimer TickTimer{kTickTimerId}; // once a second, just after it begins
    MciPlayer Chime;                     // at every full hour; open only while the chime is switched on

    // One tick: the date line if the day has turned, then the time line, the dial, the counters and the chime.
    void Tick();
    // Paints the face into any device context.
    void PaintTo(HDC dc);
    // The screen resolution the face is drawn at; its design is at 96 DPI.
    int Dpi() const { return dpi_; }
    bool SteppedAside() const { return desktop_.SteppedAside(); }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The hidden window that owns the face: it carries the program's title and keeps the face off the taskbar.
    class OwnerWindow : public NativeWindow {
    public:
        void Create();
    };
    // What a save is for: a close, which a value that cannot be written stops; or the session's end, which nothing
    // stops and nobody would see a box at.
    enum class SaveFor { Close, SessionEnd };
    class OnePaint;
    class ModalLoop;

    void DesignFace();
    void CreateWindows();
    void PlaceAt(const std::optional<StoredPosition>& stored);
    void ReadAutostartChoice();
    // Opens the chime and ticks its item, or shows why it cannot be opened and leaves the item unticked; or closes it.
    void SwitchHourlyChime(bool on);

    // The handlers of the messages the clock answers.
    void OnTimer(UINT_PTR id);
    void OnPaint();
    void OnPress(LPARAM point);
    void OnMouseMove(WPARAM keys, LPARAM point);
    bool OnKeyDown(WPARAM key);
    void OnContextMenu(LPARAM point);
    void OnDpiChanged(int dpi, const RECT& suggested);
    void OnClose();
    void OnEndSession(bool ending);
    void OnDestroy();
    void OnWallClockChanged();
    void OnContrastChanged();

    // Writes the autostart choice, then the position with the other choices: the order the clock has always written
    // them in. At a close, an autostart value that cannot be written is shown and keeps the clock open (false); a
    // settings file that cannot be written is shown and does not.
    [[nodiscard]] bool SaveChoices(SaveFor reason);
    void ShowError(const Exception& error);
    // A close or the session's end that came while a loop of the clock's own ran (the menu's, the move's, an error
    // box's) ends that loop and is carried out once it has returned, never under it: a window destroyed inside such a
    // loop would leave it running, and the quit the window posts would be taken by it.
    void EndModalLoops(bool boxesToo);
    void AfterModalLoop();

    // A control has changed: it is painted again (with the others that change in the same tick, in one paint), and a
    // change a screen reader should hear of is announced.
    void ControlChanged(const FaceItem& control, FaceItemChange change) override;
    const FaceItem* ControlAt(int x, int y) const;
    void PaintArea(HDC dc, const RECT& area, HDC windowDc);
    void ApplyDpi(int dpi, const RECT* suggested);
    void FollowMonitorDpi();
    void MoveTo(int left, int top);
    void RepaintAll();
    // Translucent as designed, or opaque in high contrast. A layered window whose opacity is not set is never drawn.
    void SetOpacity();

    OwnerWindow owner_;
    int dpi_ = 96;
    std::vector<FaceItem*> controls_; // in the order they are painted
    ControlPainter painter_;
    std::unique_ptr<OffscreenSurface> buffer_; // what the window shows, painted before it is shown
    int batchedPaints_ = 0;
    RECT batched_{};
    ClockChoices choicesAtStart_;   // as read at start: each written at close only once the user has changed it
    bool autostartAtStart_ = false; // as read at start: written at close only once the user has changed it
    int modalLoops_ = 0;            // the menu's, the move's or an error box's loop runs
    bool closing_ = false;          // a close is under way: a second one is not begun
    bool closeWanted_ = false;      // a close came inside a loop
    bool endWanted_ = false;        // the session ended inside a loop: the window goes once it has returned
    DesktopWatch desktop_;
    FaceHints hints_{controls_};
    ScreenReaders screenReader_{controls_, dpi_};
};
