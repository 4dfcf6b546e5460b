#include "persist/StoredTexts.h"

#include "platform/core/IniText.h"

std::optional<StoredPosition> PositionFromText(const std::wstring& left, const std::wstring& top) {
    const std::optional<int> storedLeft = IniTextInteger(left);
    if (!storedLeft) {
        return std::nullopt;
    }
    return StoredPosition{*storedLeft, IniTextInteger(top)};
}

int OptionFromText(const OptionRow& row, const std::wstring& text) {
    const int read = ProfileInteger(text, row.byDefault);
    if (row.reads == Reads::Switch) {
        return read != 0 ? 1 : 0;
    }
    for (const Offered& offered : row.offered) {
        if (offered.value == read) {
            return read;
        }
    }
    return row.byDefault;
}
