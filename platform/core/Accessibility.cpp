#include "platform/core/Accessibility.h"

#include "platform/core/Formatting.h"
#include "platform/core/TextTrim.h"

#include <algorithm>

std::vector<const TControl*> AccessibleChildren(const std::vector<TControl*>& controls) {
    std::vector<const TControl*> children;
    for (const TControl* control : controls) {
        if (dynamic_cast<const TLabel*>(control) != nullptr || dynamic_cast<const TGauge*>(control) != nullptr) {
            children.push_back(control);
        }
    }
    std::stable_sort(children.begin(), children.end(), [](const TControl* a, const TControl* b) {
        return a->Top != b->Top ? a->Top < b->Top : a->Left < b->Left;
    });
    return children;
}

std::wstring AccessibleNameOf(const TControl& control) {
    if (const auto* label = dynamic_cast<const TLabel*>(&control)) {
        return TrimBlanks(label->Caption());
    }
    return control.AccessibleName;
}

TAccessibleRole AccessibleRoleOf(const TControl& control) {
    return dynamic_cast<const TGauge*>(&control) != nullptr ? TAccessibleRole::Dial : TAccessibleRole::StaticText;
}

std::wstring AccessibleValueOf(const TControl& control) {
    if (const auto* gauge = dynamic_cast<const TGauge*>(&control)) {
        return IntToStr(gauge->Progress());
    }
    return L"";
}
