// The clock face as designed: every component's position, size, texts, fonts, colours and pictures.
#include "platform/core/TextTrim.h"
#include "ui/ClockWindow.h"
#include "ui/FacePictures.h"
#include "ui/MenuDesign.h"

namespace {

TFont FaceFont(bool bold, TColor color) {
    TFont font;
    font.Name = L"MS Sans Serif";
    font.Height = -11;
    font.Bold = bold;
    font.Color = color;
    return font;
}

void DesignLabel(FaceText& label, const wchar_t* name, int left, int top, int width, int height,
                 const wchar_t* caption) {
    label.Name = name;
    label.SetBounds(left, top, width, height);
    label.SetCaption(caption);
    label.Font = FaceFont(true, clWhite);
    label.Transparent = true;
}

} // namespace

void ClockWindow::DesignFace() {
    // Each control painted over those added before it.
    const auto addToFace = [this](FaceItem& control) {
        controls_.push_back(&control);
        control.SetHost(this);
    };

    Background.Name = L"Background";
    Background.SetBounds(0, 0, 134, 98);
    Background.Picture = BackgroundPixel;
    Background.Stretch = true;
    addToFace(Background);

    DesignLabel(TimeLine, L"TimeLine", 7, 28, 120, 19, L"00:00:00");
    TimeLine.Alignment = TextAlignment::Centre;
    TimeLine.Font.Name = L"Quadrangle";
    TimeLine.Font.AnsiCharset = true;
    TimeLine.Font.Height = -16;
    TimeLine.Color = clBlack;
    addToFace(TimeLine);

    SecondsDial.Name = L"SecondsDial";
    SecondsDial.SetBounds(6, 51, 121, 30);
    SecondsDial.MinValue = 0;
    SecondsDial.MaxValue = 59;
    SecondsDial.SetProgress(0);
    SecondsDial.BackColor = clMenuBar;
    SecondsDial.ForeColor = clBlack;
    SecondsDial.Color = clWhite;
    SecondsDial.ShowText = true;
    SecondsDial.Font = FaceFont(true, clWindowText);
    SecondsDial.AccessibleName = L"Секунди";
    addToFace(SecondsDial);

    DesignLabel(ElapsedCaption, L"ElapsedCaption", 6, 81, 62, 13, L"Пройшло: ");
    ElapsedCaption.Hint = L"з моменту запуску";
    ElapsedCaption.ShowHint = true;
    addToFace(ElapsedCaption);

    DesignLabel(MinuteCounter, L"MinuteCounter", 88, 81, 19, 13, L"0");
    MinuteCounter.Alignment = TextAlignment::Right;
    MinuteCounter.ShowHint = true;
    MinuteCounter.AnnounceChanges = true;
    addToFace(MinuteCounter);

    DesignLabel(MinuteUnit, L"MinuteUnit", 110, 81, 18, 13, L"хв.");
    addToFace(MinuteUnit);

    LowerRule.Name = L"LowerRule";
    LowerRule.SetBounds(7, 48, 119, 3);
    LowerRule.Picture = SeparatorPixel;
    addToFace(LowerRule);

    UpperRule.Name = L"UpperRule";
    UpperRule.SetBounds(7, 18, 119, 3);
    UpperRule.Picture = SeparatorPixel;
    addToFace(UpperRule);

    DesignLabel(DateLine, L"DateLine", 7, 4, 120, 13, L"");
    DateLine.Alignment = TextAlignment::Centre;
    DateLine.AnnounceChanges = true;
    addToFace(DateLine);

    DesignLabel(HourCounter, L"HourCounter", 62, 81, 15, 13, L"0");
    HourCounter.Alignment = TextAlignment::Right;
    HourCounter.ShowHint = true;
    HourCounter.AnnounceChanges = true;
    HourCounter.SetVisible(false);
    addToFace(HourCounter);

    DesignLabel(HourUnit, L"HourUnit", 78, 81, 11, 13, L"г.");
    HourUnit.AnnounceChanges = true;
    HourUnit.SetVisible(false);
    addToFace(HourUnit);

    // A screen reader hears the face as a clock named after the program, whose value is the time and date it shows;
    // of its texts it is told when the date or the elapsed counters change, never of the time each second.
    screenReader_.Role = AccessibleRole::Clock;
    screenReader_.Value = [this] {
        const std::wstring time = TrimBlanks(TimeLine.Caption());
        return DateLine.Caption().empty() ? time : time + L", " + DateLine.Caption();
    };

    DesignContextMenu(
        Menu, {AutostartItem, HourlyChimeItem, PinnedItem, ChoicesSeparator, CloseItem, CreditsSeparator, CreditsItem},
        MenuImages);
    // The menu's own colours: white text on a light blue, the highlight a gradient from red to maroon.
    MenuPainter.Colors.Item = clGradientActiveCaption;
    MenuPainter.Colors.Text = clWhite;
    MenuPainter.Colors.IconBarStart = clMenu;
    MenuPainter.Colors.IconBarStop = clMenu;
    MenuPainter.Colors.SelectionStart = clRed;
    MenuPainter.Colors.SelectionStop = clMaroon;
    MenuPainter.Colors.SelectionFrame = clMenuBar;

    TickTimer.Configure(1000, true);
    TickTimer.SetEnabled(true);
}
