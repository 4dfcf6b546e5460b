#include "platform/win32/Layout.h"

#include "platform/core/Scale.h"

RECT ScaledBounds(const FaceItem& control, int dpi) {
    const int left = ScaleToDpi(control.Left, dpi);
    const int top = ScaleToDpi(control.Top, dpi);
    // A picture that is not stretched keeps its rows: each becomes a band of whole pixels.
    const auto* image = dynamic_cast<const FacePicture*>(&control);
    const int height =
        image != nullptr && !image->Stretch ? image->Height * LineWidthAtDpi(dpi) : ScaleToDpi(control.Height, dpi);
    return {left, top, left + ScaleToDpi(control.Width, dpi), top + height};
}
