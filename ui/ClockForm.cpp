// The clock window's event handlers.
#include "ui/ClockForm.h"

#include "clock/Chime.h"
#include "clock/DateLine.h"
#include "clock/Tick.h"
#include "persist/Autostart.h"
#include "persist/PositionFile.h"
#include "platform/win32/DoNotDisturb.h"
#include "platform/win32/ExecutablePath.h"
#include "ui/MenuDesign.h"

void ClockForm::Tick() {
    LookAgainWhileAside();
    const PaintBatch onePaint(*this);       // the time line and the dial, and whatever else changes, in one paint
    const LocalTime now = Now();            // one reading for the date and the time lines
    DateLine.SetCaption(DateLineText(now)); // a new day since the last tick: the date line turns over
    // No chime while the user must not be disturbed (a presentation, a full-screen program, quiet hours).
    RunTick({TimeLine, SecondsDial, MinuteCounter, HourCounter, HourUnit}, now,
            [this] { ChimeAtFullHour(Chime, [this] { return SteppedAside() || UserMustNotBeDisturbed(); }); });
}

void ClockForm::FormWallClockChange() {
    const LocalTime now = Now();
    TimeLine.SetCaption(TimeLineText(now));
    DateLine.SetCaption(DateLineText(now));
    TickTimer.Restart();
}

void ClockForm::FormCreate() {
    RestoreFormPosition(*this, SettingsFilePath());
    ReadAutostartChoice();
}

void ClockForm::FormShow() {
    const LocalTime now = Now();
    TimeLine.SetCaption(TimeLineText(now)); // the first face shows the time, not the design's 00:00:00
    DateLine.SetCaption(DateLineText(now));
    AutostartItem.ImageIndex = AutostartImageIndex(AutostartItem.Checked);
}

void ClockForm::FormClose() {
    WriteAutostartChoice();
}

void ClockForm::FormDestroy() {
    SaveFormPosition(*this, SettingsFilePath());
}

void ClockForm::ReadAutostartChoice() {
    if (const auto on = ReadAutostart()) {
        AutostartItem.Checked = *on;
    }
}

void ClockForm::WriteAutostartChoice() {
    WriteAutostart(AutostartItem.Checked, ExecutablePath());
}
