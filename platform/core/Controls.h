#pragma once

#include "platform/core/Color.h"
#include "platform/core/Picture.h"

#include <string>

// Windowless controls: plain data that the window owning them paints and hit-tests. Nothing here touches a
// window, so the clock's logic can drive these controls in tests without one.

struct TFont {
    std::wstring Name = L"MS Sans Serif";
    int Height = -11; // negative: character height in pixels
    bool Bold = false;
    TColor Color = clWindowText;
    bool AnsiCharset = false; // ANSI rather than the default character set
};

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TControl;

// What changed of a control: its text, its value (a dial's position) or whether it is shown.
enum class TControlChange { Text, Value, Visibility };

// What a control needs from the window that holds it: to be painted again when it has changed, and a change that a
// screen reader should hear of to be announced.
class TControlHost {
public:
    virtual void ControlChanged(const TControl& control, TControlChange change) = 0;

protected:
    ~TControlHost() = default;
};

class TControl {
public:
    virtual ~TControl() = default;

    std::wstring Name;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::wstring Hint;
    bool ShowHint = false;
    // What a screen reader calls a control that has no caption (a dial).
    std::wstring AccessibleName;
    // A screen reader is told when the control's text, value or visibility changes.
    bool AnnounceChanges = false;

    void SetBounds(int left, int top, int width, int height);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    void SetHost(TControlHost* host) { host_ = host; }

protected:
    void Changed(TControlChange change);

private:
    bool visible_ = true;
    TControlHost* host_ = nullptr;
};

class TLabel : public TControl {
public:
    TFont Font;
    TAlignment Alignment = TAlignment::taLeftJustify;
    bool Transparent = true;
    TColor Color = clBlack; // background, drawn only when not transparent

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(const std::wstring& caption);

private:
    std::wstring caption_;
};

class TImage : public TControl {
public:
    TPicture Picture; // drawn at the image's size on the screen
    bool Stretch = false;
};

class TGauge : public TControl {
public:
    int MinValue = 0;
    int MaxValue = 100;
    TColor BackColor = clWhite;
    TColor ForeColor = clBlack;
    TColor Color = clWhite;
    bool ShowText = true;
    TFont Font;

    int Progress() const { return progress_; }
    // Clamps into [MinValue, MaxValue]; repaints only when the percentage shown changes.
    void SetProgress(int progress);
    int PercentDone() const;

private:
    int progress_ = 0;
};
