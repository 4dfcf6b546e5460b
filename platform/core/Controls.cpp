#include "platform/core/Controls.h"

#include "platform/core/GaugeGeometry.h"

#include <algorithm>

void FaceItem::SetBounds(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

void FaceItem::SetVisible(bool visible) {
    if (visible_ != visible) {
        visible_ = visible;
        Changed(FaceItemChange::Visibility);
    }
}

void FaceItem::Changed(FaceItemChange change) {
    if (host_ != nullptr) {
        host_->ControlChanged(*this, change);
    }
}

void FaceText::SetCaption(const std::wstring& caption) {
    if (caption_ != caption) {
        caption_ = caption;
        Changed(FaceItemChange::Text);
    }
}

void FaceDial::SetProgress(int progress) {
    const int before = PercentDone();
    progress_ = std::clamp(progress, MinValue, std::max(MinValue, MaxValue));
    if (PercentDone() != before) {
        Changed(FaceItemChange::Value);
    }
}

int FaceDial::PercentDone() const {
    return GaugePercent(progress_, MinValue, MaxValue);
}
