#pragma once

#include "chime/Chime.h"
#include "clock/Face.h"
#include "desktop/DesktopWatch.h"
#include "face/FaceHints.h"
#include "face/FaceLayout.h"
#include "face/FacePainter.h"
#include "menu/Command.h"
#include "menu/MenuPainter.h"
#include "persist/SettingsFile.h"
#include "persist/StoredPosition.h"
#include "platform/core/Exceptions.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Timer.h"
#include "platform/win32/Window.h"
#include "readers/ScreenReaders.h"

#include <memory>
#include <optional>

// The clock: a borderless, translucent, top-most face with no taskbar button, and the menu behind it. Its window
// procedure (HandleMessage) is one switch that reads as what the clock does, every message handed to one handler
// beside it. What the face shows is a value (Face), computed at each tick and painted, hinted and read to screen
// readers from the face's layout table.
class ClockWindow : public NativeWindow {
public:
    // The window's timers, each a WM_TIMER id.
    enum Timer : UINT_PTR {
        kDesktopSettledTimer = 1, // a burst of changes of the desktop is over
        kTickTimer = 2,           // once a second, just after it begins
    };

    // Reads the settings file, makes the window (and the hidden window that owns it, which carries the title and keeps
    // the face off the taskbar), starts the tick and, unless the user switched the chime off, opens it: a chime that
    // cannot be opened raises, and the clock does not start. Then places it where the settings file says and reads
    // whether it starts with Windows; what fails there is shown in the error box, and the clock starts all the same.
    ClockWindow();
    ~ClockWindow() override;

    // The window class of the face, which a second start of the clock looks for.
    static const wchar_t* ClassName();
    // What the name of the mark that one clock of an executable holds begins with (platform/win32/SingleInstance.h).
    static const wchar_t* InstanceMark();
    // Shows the face with the time and date of now, or keeps it out of the way of a full-screen window.
    void Show();

    // What the face shows now, and the resolution it is drawn at: the monitor's, grown by the size the user chose (its
    // design is at 96 DPI).
    const Face& ShownFace() const { return face_; }
    int Dpi() const { return faceDpi_; }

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
    // The clock's own message, posted to itself: no settings file could be used at start.
    static constexpr UINT kSettingsUnusable = WM_APP;
    class ModalLoop;

    void CreateWindows();
    void PlaceAt(const std::optional<StoredPosition>& stored);

    // The handlers of the messages the clock answers, each returning the message's answer.
    LRESULT OnTimer(UINT_PTR id);
    LRESULT OnPaint();
    LRESULT OnPrintClient(HDC dc);
    LRESULT OnEraseBackground();
    LRESULT OnPress(LPARAM point);
    LRESULT OnMouseMove(WPARAM keys, LPARAM point);
    LRESULT OnKeyDown(WPARAM key, LPARAM flags);
    LRESULT OnContextMenu(LPARAM point);
    LRESULT OnMeasureItem(WPARAM control, MEASUREITEMSTRUCT& measure);
    LRESULT OnDrawItem(WPARAM control, const DRAWITEMSTRUCT& draw);
    LRESULT OnNotify(const NMHDR& header);
    LRESULT OnDpiChanged(int dpi, const RECT& suggested);
    LRESULT OnClose();
    LRESULT OnQueryEndSession();
    LRESULT OnEndSession(bool ending);
    LRESULT OnDestroy();
    LRESULT OnTimeChange();
    LRESULT OnPowerBroadcast(WPARAM event, LPARAM setting);
    LRESULT OnSessionChange(WPARAM change);
    LRESULT OnDisplayChange();
    LRESULT OnSettingChange(WPARAM action, LPARAM area);
    LRESULT OnSysColorChange();
    LRESULT OnGetObject(WPARAM flags, LPARAM object);
    LRESULT OnChimeEnded(WPARAM code);
    LRESULT OnTaskbarCreated();
    LRESULT OnSettingsUnusable();

    // One tick: the face one step on at a fresh reading of the wall clock, then the hourly chime.
    void Tick();
    // The face becomes the one given: the parts that change are painted again (in one paint) and announced.
    void ShowFace(const Face& next);
    // The command chosen from the menu.
    void OnCommand(Command command);
    bool IsTicked(Command command) const;
    // Opens the chime and ticks its choice, or shows why it cannot be opened and leaves it unticked; or closes it.
    void SwitchHourlyChime(bool on);
    void Follow(DesktopWatch::Change change);

    // Writes the autostart choice, then the position with the other choices. At a close, an autostart value that
    // cannot be written is shown and keeps the clock open (false); a settings file that cannot be written is shown and
    // does not.
    [[nodiscard]] bool SaveChoices(SaveFor reason);
    static void Report(void* clock, const Exception& error); // the reporting point's function: the clock's error box
    void ShowError(const Exception& error);
    // A close or the session's end that came while a loop of the clock's own ran (the menu's, the drag's, an error
    // box's) ends that loop and is carried out once it has returned, never under it: a window destroyed inside such a
    // loop would leave it running, and the quit the window posts would be taken by it.
    void EndModalLoops(bool boxesToo);
    void AfterModalLoop();

    void ApplyDpi(int dpi, const RECT* suggested);
    int FaceDpiOf(int dpi) const;
    void ChooseSize(int percent);
    void ChooseTransparency(int percent);
    void FollowMonitorDpi();
    void MoveTo(int left, int top);
    // Translucent as designed, or opaque in high contrast. A layered window whose opacity is not set is never drawn.
    void SetOpacity();

    OwnerWindow owner_;
    SettingsPlaces places_ = ClockSettingsPlaces();
    int dpi_ = 96;     // the monitor's
    int faceDpi_ = 96; // the face's: the monitor's, grown by the size chosen
    Face face_;
    Choices choices_;               // the kept choices, as the menu shows them
    StoredSettings atStart_;        // as read at start: each choice written at close only once the user has changed it
    bool autostart_ = false;        // as the menu shows it: whether Windows will start this clock
    bool autostartAtStart_ = false; // written at close only once the user has changed it
    WindowTimer tickTimer_{kTickTimer};
    Chime chime_;
    FacePainter painter_;
    MenuPainter menuPainter_;
    std::unique_ptr<OffscreenSurface> buffer_; // what the window shows, painted before it is shown
    DesktopWatch desktop_;
    FaceHints hints_{face_};
    ScreenReaders readers_{face_, faceDpi_};
    int modalLoops_ = 0;         // the menu's, the drag's or an error box's loop runs
    bool closing_ = false;       // a close is under way: a second one is not begun
    bool closeWanted_ = false;   // a close came inside a loop
    bool endWanted_ = false;     // the session ended inside a loop: the window goes once it has returned
    bool quitWithWindow_ = true; // the program ends with the window; not when the object itself goes (a failed start)
};
