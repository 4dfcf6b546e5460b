#pragma once

#include "platform/core/Controls.h"
#include "platform/core/Menus.h"
#include "platform/win32/Form.h"
#include "platform/win32/MediaPlayer.h"
#include "platform/win32/MenuPainter.h"
#include "platform/win32/Timer.h"

// The clock window: its face, its menu, its tick and chime, and its handlers.
class ClockForm : public TForm {
public:
    ClockForm();

    // The face, from the bottom up as it is painted (ClockFormDesign.cpp).
    TImage Background;
    TLabel TimeLine;
    TGauge SecondsDial;    // advances once a tick, 0 to 59
    TLabel ElapsedCaption; // "Пройшло: "
    TLabel MinuteCounter;  // minutes counted since start, as text
    TLabel MinuteUnit;     // "хв."
    TImage LowerRule;
    TImage UpperRule;
    TLabel DateLine;
    TLabel HourCounter; // hours counted since start, as text; shown from the first hour on
    TLabel HourUnit;    // "г."

    TTimer TickTimer;
    TMediaPlayer Chime; // at every full hour

    // The context menu, from the top: "Автозагрузка з Windows", a separator, "Закрити", a separator, the credits.
    TPopupMenu Menu;
    TMenuItem AutostartItem;
    TMenuItem AutostartSeparator;
    TMenuItem CloseItem;
    TMenuItem CreditsSeparator;
    TMenuItem CreditsItem;
    TImageList MenuImages;
    TMenuPainter MenuPainter;

    // One tick: the date line if the day has turned, then the time line, the dial, the counters and the chime.
    void Tick();
    // Where the settings file puts the window, and whether autostart is on.
    void FormCreate();
    void FormShow();
    // Autostart is written as the window closes, the position as it is destroyed.
    void FormClose();
    void FormDestroy();
    // The wall clock has jumped (set, daylight saving, a time sync, a wake from sleep): the time and date as they are
    // now, the next tick aimed at the next second, nothing counted.
    void FormWallClockChange();

    void Loaded() override;

private:
    void CreateComponents();
    void BindEvents();
    void ReadAutostartChoice();
    void WriteAutostartChoice();
};
