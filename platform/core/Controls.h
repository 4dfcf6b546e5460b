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

enum class TextAlignment { Left, Right, Centre };

class FaceItem;

// What changed of a control: its text, its value (a dial's position) or whether it is shown.
enum class FaceItemChange { Text, Value, Visibility };

// What a control needs from the window that holds it: to be painted again when it has changed, and a change that a
// screen reader should hear of to be announced.
class FaceItemHost {
public:
    virtual void ControlChanged(const FaceItem& control, FaceItemChange change) = 0;

protected:
    ~FaceItemHost() = default;
};

class FaceItem {
public:
    virtual ~FaceItem() = default;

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

    void SetHost(FaceItemHost* host) { host_ = host; }

protected:
    void Changed(FaceItemChange change);

private:
    bool visible_ = true;
    FaceItemHost* host_ = nullptr;
};

class FaceText : public FaceItem {
public:
    TFont Font;
    TextAlignment Alignment = TextAlignment::Left;
    bool Transparent = true;
    TColor Color = clBlack; // background, drawn only when not transparent

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(const std::wstring& caption);

private:
    std::wstring caption_;
};

class FacePicture : public FaceItem {
public:
    TPicture Picture; // drawn at the image's size on the screen
    bool Stretch = false;
};

class FaceDial : public FaceItem {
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
