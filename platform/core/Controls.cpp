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
        Changed(TControlChange::Visibility);
    }
}

void TControl::Changed(TControlChange change) {
    if (host_ != nullptr) {
        host_->ControlChanged(*this, change);
    }
}

void TLabel::SetCaption(const std::wstring& caption) {
    if (caption_ != caption) {
        caption_ = caption;
        Changed(TControlChange::Text);
    }
}

void TGauge::SetProgress(int progress) {
    const int before = PercentDone();
    progress_ = std::clamp(progress, MinValue, std::max(MinValue, MaxValue));
    if (PercentDone() != before) {
        Changed(TControlChange::Value);
    }
}

int TGauge::PercentDone() const {
    return GaugePercent(progress_, MinValue, MaxValue);
}
