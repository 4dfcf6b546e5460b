#include "platform/core/Accessibility.h"

#include "platform/core/Formatting.h"
#include "platform/core/TextTrim.h"

#include <algorithm>

std::vector<const FaceItem*> AccessibleChildren(const std::vector<FaceItem*>& controls) {
    std::vector<const FaceItem*> children;
    for (const FaceItem* control : controls) {
        if (dynamic_cast<const FaceText*>(control) != nullptr || dynamic_cast<const FaceDial*>(control) != nullptr) {
            children.push_back(control);
        }
    }
    std::stable_sort(children.begin(), children.end(), [](const FaceItem* a, const FaceItem* b) {
        return a->Top != b->Top ? a->Top < b->Top : a->Left < b->Left;
    });
    return children;
}

std::wstring AccessibleNameOf(const FaceItem& control) {
    if (const auto* label = dynamic_cast<const FaceText*>(&control)) {
        return TrimBlanks(label->Caption());
    }
    return control.AccessibleName;
}

AccessibleRole AccessibleRoleOf(const FaceItem& control) {
    return dynamic_cast<const FaceDial*>(&control) != nullptr ? AccessibleRole::Dial : AccessibleRole::StaticText;
}

std::wstring AccessibleValueOf(const FaceItem& control) {
    if (const auto* gauge = dynamic_cast<const FaceDial*>(&control)) {
        return IntToStr(gauge->Progress());
    }
    return L"";
}
