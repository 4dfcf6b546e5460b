#include "platform/core/Controls.h"

#include "platform/core/GaugeGeometry.h"

#include <algorithm>

void TControl::SetBounds(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

void TControl::SetVisible(bool visible) {
    if (visible_ != visible) {
        visible_ = visible;
        Invalidate();
    }
}

void TControl::Invalidate() {
    if (host_ != nullptr) {
        host_->InvalidateControl(*this);
    }
}

void TLabel::SetCaption(const std::wstring& caption) {
    if (caption_ != caption) {
        caption_ = caption;
        Invalidate();
    }
}

void TGauge::SetProgress(int progress) {
    const int before = PercentDone();
    progress_ = std::clamp(progress, MinValue, std::max(MinValue, MaxValue));
    if (PercentDone() != before) {
        Invalidate();
    }
}

int TGauge::PercentDone() const {
    return GaugePercent(progress_, MinValue, MaxValue);
}
