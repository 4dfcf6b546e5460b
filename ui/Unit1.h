#pragma once

#include "platform/core/Controls.h"
#include "platform/win32/Form.h"
#include "platform/win32/MediaPlayer.h"
#include "platform/win32/MenuController.h"
#include "platform/core/Menus.h"
#include "platform/win32/Timer.h"

// The clock window and its components, named as the rest of the program addresses them.
class TForm1 : public TForm {
public:
    TForm1();

    TLabel Label1; // time line
    TGauge Gauge1; // seconds dial
    TTimer Timer1;
    TLabel Label2; // "Пройшло: "
    TLabel Label3; // minute counter
    TImage Image1; // background
    TLabel Label5; // "хв."
    TImage Image2; // lower separator
    TImage Image3; // upper separator
    TLabel Label4; // date line
    TPopupMenu Menu;
    TMenuItem N1;              // "Закрити"
    TMenuItem N2;              // separator
    TLabel Label7;             // hour counter
    TLabel Label8;             // "г."
    TMenuItem N3;              // "Автозагрузка з Windows"
    TMediaPlayer MediaPlayer1; // hourly chime
    TMenuItem N4;              // credits line
    TMenuItem N5;              // separator
    TRzMenuController RzMenuController1;
    TImageList ImageList1;

    void Timer1Timer(TObject* Sender);
    void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Label1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormShow(TObject* Sender);
    void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Label4MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void N1Click(TObject* Sender);
    void ReristryOpen();
    void ReristryClose();
    void FormClose(TObject* Sender, TCloseAction& Action);
    void N3Click(TObject* Sender);

    // The wall clock has jumped (set, daylight saving, a time sync, a wake from sleep): the time and date as they are
    // now, the next tick aimed at the next second, nothing counted.
    void FormWallClockChange(TObject* Sender);

    void Loaded() override;

private:
    void CreateComponents();
    void BindEvents();
};

extern TForm1* Form1;
