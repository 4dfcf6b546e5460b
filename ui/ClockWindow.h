#pragma once

#include "chime/Chime.h"
#include "clock/Face.h"
#include "desktop/DesktopWatch.h"
#include "face/FaceHints.h"
#include "face/FaceLayout.h"
#include "face/FacePainter.h"
#include "menu/ContextMenu.h"
#include "menu/MenuPainter.h"
#include "persist/SettingsStore.h"
#include "platform/core/Exceptions.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Timer.h"
#include "platform/win32/Window.h"
#include "readers/ScreenReaders.h"
#include "ui/ModalLoops.h"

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
    int Dpi() const { return scale_.faceDpi; }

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
    // The item chosen from the menu (none: nothing chosen).
    void OnCommand(const MenuItem* chosen);
    // The settings become the ones given: the one place where what changed takes effect, each option by its row's
    // effect, in the rows' order; the option chosen takes effect even where its value is as it was (a size chosen
    // again is kept in view again).
    void Adopt(const Settings& next, Option chosen);
    // What an option's change does; an effect that refuses (a chime that cannot be opened) puts the option back as it
    // was and raises why.
    void TakeEffect(const OptionRow& row, const Settings& before);
    void Follow(DesktopWatch::Change change);

    // Writes the autostart choice, then the position with the other options. At a close, an autostart value that
    // cannot be written is shown and keeps the clock open (false); a settings file that cannot be written is shown and
    // does not.
    [[nodiscard]] bool SaveSettings(SaveFor reason);
    static void Report(void* clock, const Exception& error); // the reporting point's function: the clock's error box
    void ShowError(const Exception& error);
    // What waited for a loop of the clock's own (a close, the session's end), carried out once it has returned.
    void AfterLoopEnded();

    void ApplyDpi(int dpi, const RECT* suggested);
    void FollowMonitorDpi();
    void MoveTo(int left, int top);
    // Translucent as designed, or opaque in high contrast. A layered window whose opacity is not set is never drawn.
    void SetOpacity();

    OwnerWindow owner_;
    SettingsStore store_; // where the settings are kept, and as they were read at start
    Settings settings_;   // now: as the menu shows them and the clock follows them
    FaceScale scale_;     // the monitor's resolution, and the face's: the monitor's grown by the size chosen
    Face face_;
    WindowTimer tickTimer_{kTickTimer};
    Chime chime_;
    FacePainter painter_;
    MenuPainter menuPainter_;
    DesktopWatch desktop_;
    FaceHints hints_;
    ScreenReaders readers_;
    ModalLoops loops_; // the loops of the clock's own, what waits for them, and the error box that shows
};
