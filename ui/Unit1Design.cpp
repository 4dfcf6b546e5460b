// The clock face as designed: every component's position, size, texts, fonts, colours and pictures.
#include "ui/Unit1.h"

#include "ui/FacePictures.h"
#include "ui/MenuDesign.h"

#include "platform/core/TextTrim.h"

namespace {

// Runs as the argument to the base constructor, before any component member exists, so it must
// stay a free function that only fills values. The client size of 134 by 98 is repeated in
// Image1's bounds, so change the two together.
FormDesign Form1Design() {
    FormDesign design;
    design.Name = L"Form1";
    design.Caption = L"Годинник";
    design.Left = 293;
    design.Top = 112;
    design.ClientWidth = 134;
    design.ClientHeight = 98;
    design.Color = clActiveCaption;
    design.StayOnTop = true;
    design.AlphaBlendValue = 180;
    design.IconResource = L"MAINICON";
    return design;
}

TFont FaceFont(bool bold, TColor color) {
    TFont font;
    font.Name = L"MS Sans Serif";
    font.Height = -11;
    font.Bold = bold;
    font.Color = color;
    return font;
}

// Replaces the label's whole font, so a label that departs from the bold white face font, as
// Label1 does, must set its differences after this call.
void DesignLabel(TLabel& label, const wchar_t* name, int left, int top, int width, int height, const wchar_t* caption) {
    label.Name = name;
    label.SetBounds(left, top, width, height);
    label.SetCaption(caption);
    label.Font = FaceFont(true, clWhite);
    label.Transparent = true;
}

} // namespace

// The constructor does not assign this pointer; the handlers bound below reach the form through
// their captured this instead.
TForm1* Form1 = nullptr;

// Handlers are attached second, so the property changes made while the components are being filled
// in cannot reach the form's event methods.
TForm1::TForm1() : TForm(Form1Design()) {
    CreateComponents();
    BindEvents();
}

void TForm1::CreateComponents() {
    Image1.Name = L"Image1";
    // Covers the whole client area and is inserted ahead of the controls that must show over it.
    Image1.SetBounds(0, 0, 134, 98);
    Image1.Picture = BackgroundPixel;
    Image1.Stretch = true;
    InsertControl(Image1);

    DesignLabel(Label1, L"Label1", 7, 28, 120, 19, L"00:00:00");
    Label1.Alignment = TAlignment::taCenter;
    Label1.Font.Name = L"Quadrangle";
    Label1.Font.AnsiCharset = true;
    Label1.Font.Height = -16;
    Label1.Color = clBlack;
    InsertControl(Label1);

    Gauge1.Name = L"Gauge1";
    // The face is stacked by fixed pixels: the time line ends at 47, the lower separator spans 48
    // to 51, the dial 51 to 81, and the counters start at 81. Changing one height means moving
    // what lies below it.
    Gauge1.SetBounds(6, 51, 121, 30);
    Gauge1.Kind = TGaugeKind::gkNeedle;
    Gauge1.MinValue = 0;
    // Both ends count, giving 60 positions for seconds 0 to 59.
    Gauge1.MaxValue = 59;
    Gauge1.SetProgress(0);
    Gauge1.BackColor = clMenuBar;
    Gauge1.ForeColor = clBlack;
    Gauge1.Color = clWhite;
    Gauge1.ShowText = true;
    Gauge1.Font = FaceFont(true, clWindowText);
    Gauge1.AccessibleName = L"Секунди";
    InsertControl(Gauge1);

    DesignLabel(Label2, L"Label2", 6, 81, 62, 13, L"Пройшло: ");
    Label2.Hint = L"з моменту запуску";
    Label2.ShowHint = true;
    InsertControl(Label2);

    DesignLabel(Label3, L"Label3", 88, 81, 19, 13, L"0");
    // The right edge stays at 107 (88 + 19), three pixels before Label5, so a longer number grows
    // leftwards, away from its unit.
    Label3.Alignment = TAlignment::taRightJustify;
    Label3.ShowHint = true;
    Label3.AnnounceChanges = true;
    InsertControl(Label3);

    DesignLabel(Label5, L"Label5", 110, 81, 18, 13, L"хв.");
    InsertControl(Label5);

    Image2.Name = L"Image2";
    Image2.SetBounds(7, 48, 119, 3);
    Image2.Picture = SeparatorPixel;
    InsertControl(Image2);

    Image3.Name = L"Image3";
    Image3.SetBounds(7, 18, 119, 3);
    Image3.Picture = SeparatorPixel;
    InsertControl(Image3);

    DesignLabel(Label4, L"Label4", 7, 4, 120, 13, L"");
    Label4.Alignment = TAlignment::taCenter;
    Label4.AnnounceChanges = true;
    InsertControl(Label4);

    DesignLabel(Label7, L"Label7", 62, 81, 15, 13, L"0");
    Label7.Alignment = TAlignment::taRightJustify;
    Label7.ShowHint = true;
    Label7.AnnounceChanges = true;
    // The hour counter and its unit start hidden and have to be shown together. Its box, 62 to 77,
    // overlaps the end of Label2's, which runs to 68.
    Label7.SetVisible(false);
    InsertControl(Label7);

    DesignLabel(Label8, L"Label8", 78, 81, 11, 13, L"г.");
    Label8.AnnounceChanges = true;
    Label8.SetVisible(false);
    InsertControl(Label8);

    // A screen reader hears the face as a clock named after the program, whose value is the time and date it shows;
    // of its texts it is told when the date or the elapsed counters change, never of the time each second.
    AccessibleRole = TAccessibleRole::Clock;
    // Reads the captions at each call, so the value follows the face without being updated. With a
    // time of " 12:05:09 " and a date of "1 May" it gives "12:05:09, 1 May"; while the date is
    // empty, as it is at first, the time stands alone with no trailing comma.
    AccessibleValue = [this] {
        const std::wstring time = TrimBlanks(Label1.Caption());
        return Label4.Caption().empty() ? time : time + L", " + Label4.Caption();
    };

    DesignContextMenu(Menu, N1, N2, N3, N4, N5, ImageList1);
    PopupMenu = &Menu;
    MenuController = &RzMenuController1;

    MediaPlayer1.FileName = L"C:\\WINDOWS\\Media\\tada.wav";
    MediaPlayer1.AutoOpen = true;

    Timer1.Configure(1000, true);
    Timer1.SetEnabled(true);
}

// Has to be called once construction is over, since a call from the base constructor would not
// reach this override. It passes the notice on to the player, whose file name and AutoOpen are set
// by then.
void TForm1::Loaded() {
    TForm::Loaded();
    MediaPlayer1.Loaded();
}

void TForm1::BindEvents() {
    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnShow = [this](TObject* sender) { FormShow(sender); };
    // The action travels by reference, so what FormClose puts in it gets back to the caller.
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
    OnWallClockChange = [this](TObject* sender) { FormWallClockChange(sender); };
    OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { FormMouseDown(s, b, sh, x, y); };
    // The picture fills the client area, so it needs its own mouse handler besides the form's.
    Image1.OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Image1MouseDown(s, b, sh, x, y);
    };
    Label1.OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Label1MouseDown(s, b, sh, x, y);
    };
    Label4.OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Label4MouseDown(s, b, sh, x, y);
    };
    Timer1.OnTimer = [this](TObject* sender) { Timer1Timer(sender); };
    N1.OnClick = [this](TObject* sender) { N1Click(sender); };
    N3.OnClick = [this](TObject* sender) { N3Click(sender); };
}
