// The clock window's event handlers.
#include "ui/Unit1.h"

#include "ui/MenuDesign.h"
#include "clock/Chime.h"
#include "clock/DateLine.h"
#include "clock/Tick.h"
#include "persist/Autostart.h"
#include "persist/PositionFile.h"
#include "platform/win32/Application.h"
#include "platform/win32/ExecutablePath.h"

void TForm1::Timer1Timer(TObject*) {
    Label4.SetCaption(DateLineText()); // a new day since the last tick: the date line turns over
    RunTick({Label1, Gauge1, Label3, Label7, Label8}, [this] { ChimeAtFullHour(MediaPlayer1); });
}

void TForm1::FormWallClockChange(TObject*) {
    Label1.SetCaption(TimeLineText());
    Label4.SetCaption(DateLineText());
    Timer1.Restart();
}

void TForm1::FormCreate(TObject*) {
    RestoreFormPosition(*this, SettingsFilePath(Application.Name));
    ReristryOpen();
}

void TForm1::FormShow(TObject*) {
    ShowWindow(Application.Handle(), SW_HIDE);
    Label4.SetCaption(DateLineText());
    N3.ImageIndex = AutostartImageIndex(N3.Checked);
}

void TForm1::FormClose(TObject*, TCloseAction&) {
    ReristryClose();
}

void TForm1::ReristryOpen() {
    if (const auto on = ReadAutostart()) {
        N3.Checked = *on;
    }
}

void TForm1::ReristryClose() {
    WriteAutostart(N3.Checked, ExecutablePath());
}

void TForm1::FormDestroy(TObject*) {
    SaveFormPosition(*this, SettingsFilePath(Application.Name));
}

void TForm1::FormMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    ReleaseCapture();
    Perform(WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0); // 0xF012: the move started from a caption press
}

void TForm1::Image1MouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
    Form1->MouseDown(Button, Shift, X, Y);
}

void TForm1::Label1MouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
    Form1->MouseDown(Button, Shift, X, Y);
}

void TForm1::Label4MouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
    Form1->MouseDown(Button, Shift, X, Y);
}

void TForm1::N1Click(TObject*) {
    Close();
}

void TForm1::N3Click(TObject*) {
    N3.ImageIndex = AutostartImageIndex(N3.Checked);
}
