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
    DateLine.SetCaption(DateLineText()); // a new day since the last tick: the date line turns over
    // No chime while the user must not be disturbed (a presentation, a full-screen program, quiet hours).
    RunTick({TimeLine, SecondsDial, MinuteCounter, HourCounter, HourUnit},
            [this] { ChimeAtFullHour(Chime, [this] { return SteppedAside() || UserMustNotBeDisturbed(); }); });
}

void ClockForm::FormWallClockChange() {
    TimeLine.SetCaption(TimeLineText());
    DateLine.SetCaption(DateLineText());
    TickTimer.Restart();
}

void ClockForm::FormCreate() {
    RestoreFormPosition(*this, SettingsFilePath());
    ReadAutostartChoice();
}

void ClockForm::FormShow() {
    TimeLine.SetCaption(TimeLineText()); // the first face shows the time, not the design's 00:00:00
    DateLine.SetCaption(DateLineText());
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
