#include "persist/StoredPosition.h"

#include "platform/core/IniText.h"

std::optional<StoredPosition> PositionFromText(const std::wstring& left, const std::wstring& top) {
    const std::optional<int> storedLeft = IniTextInteger(left);
    if (!storedLeft) {
        return std::nullopt;
    }
    return StoredPosition{*storedLeft, IniTextInteger(top)};
}
