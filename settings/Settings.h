#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// What the user chooses, each an option of the clock's, in the order of their rows below (kOptions).
enum class Option : uint8_t { Autostart, Chime, Pinned, Size, Transparency, None };
inline constexpr size_t kOptionCount = static_cast<size_t>(Option::None);

// What the clock does when an option changes, or is chosen again (ClockWindow::TakeEffect carries each out).
enum class Effect : uint8_t {
    None,    // read where it is needed (pinned: at a press and at an arrow key), or written at close (autostart)
    Chime,   // the chime's file opened (one that cannot be opened is shown, and the option stays as it was) or closed
    Scale,   // the face drawn at the monitor's resolution grown by the size, about its top-left corner, kept in view
    Opacity, // the window as opaque as the chosen value says
};

// How a stored text reads.
enum class Reads : uint8_t {
    Switch,  // 0 off, any other number on
    Offered, // a value offered, as it is; any other the default
};

// One value an option offers: its number as the settings file keeps it, its words as the menu shows them, and for a
// transparency how opaque the window then is (255 lets nothing through).
struct Offered {
    int value;
    const wchar_t* label;
    uint8_t opacity = 0;
};

// An option: its key under section Form1 of the settings file (in Windows-1251 like the rest; none for an option the
// file does not keep), the value it has until the user changes it, how a stored text reads, the values it offers (a
// switch offers none: 1 on, 0 off) and what changes with it.
struct OptionRow {
    Option option;
    const wchar_t* key;
    int byDefault;
    Reads reads;
    std::span<const Offered> offered;
    Effect effect;
};

inline constexpr Offered kSizes[] = {{100, L"100 %"}, {125, L"125 %"}, {150, L"150 %"}, {200, L"200 %"}};
inline constexpr Offered kTransparencies[] = {
    {0, L"0 %", 255}, {15, L"15 %", 217}, {30, L"30 %", 180}, {50, L"50 %", 128}};

// Every option, once, in the order the settings file writes their keys. A new option is a row here, a row of the
// menu's (menu/ContextMenu.cpp) and, where it acts when chosen, its effect.
inline constexpr OptionRow kOptions[] = {
    {Option::Autostart, nullptr, 0, Reads::Switch, {}, Effect::None}, // kept as the Run value (persist/Autostart.h)
    {Option::Chime, L"Щогодинний сигнал", 1, Reads::Switch, {}, Effect::Chime},
    {Option::Pinned, L"Закріпити на місці", 0, Reads::Switch, {}, Effect::None},
    {Option::Size, L"Розмір", 100, Reads::Offered, kSizes, Effect::Scale},
    {Option::Transparency, L"Прозорість", 30, Reads::Offered, kTransparencies, Effect::Opacity},
};

constexpr const OptionRow& RowOf(Option option) {
    return kOptions[static_cast<size_t>(option)];
}

// The offered value of that number (the default's, for a number the option does not offer, which no read gives).
constexpr const Offered& OfferedOf(Option option, int value) {
    const OptionRow& row = RowOf(option);
    for (const Offered& offered : row.offered) {
        if (offered.value == value) {
            return offered;
        }
    }
    for (const Offered& offered : row.offered) {
        if (offered.value == row.byDefault) {
            return offered;
        }
    }
    return row.offered.front();
}

// A place of the window kept in the settings file, in screen pixels.
struct StoredPosition {
    int left = 0;
    std::optional<int> top; // none: missing or not an integer, and the window keeps its designed top
    bool operator==(const StoredPosition&) const = default;
};

// The clock's settings as one value: where it stands (as stored), and each option's value (a switch's 1 or 0, else
// one of the values its row offers). The settings read at start and the settings now are two of them: a save writes
// what differs.
struct Settings {
    constexpr Settings() {
        for (const OptionRow& row : kOptions) {
            values[static_cast<size_t>(row.option)] = row.byDefault;
        }
    }
    std::optional<StoredPosition> position;
    std::array<int, kOptionCount> values{};

    constexpr int operator[](Option option) const { return values[static_cast<size_t>(option)]; }
    constexpr int& operator[](Option option) { return values[static_cast<size_t>(option)]; }
    constexpr bool On(Option option) const { return (*this)[option] != 0; }
    bool operator==(const Settings&) const = default;
};

// The table holds together: each row in the options' order, each offered option's default among its values, and a
// switch offers none.
constexpr bool OptionsHoldTogether() {
    for (size_t i = 0; i < kOptionCount; ++i) {
        const OptionRow& row = kOptions[i];
        if (static_cast<size_t>(row.option) != i || (row.reads == Reads::Switch) != row.offered.empty()) {
            return false;
        }
        bool defaultOffered = row.reads == Reads::Switch;
        for (const Offered& offered : row.offered) {
            defaultOffered = defaultOffered || offered.value == row.byDefault;
        }
        if (!defaultOffered) {
            return false;
        }
    }
    return std::size(kOptions) == kOptionCount;
}
static_assert(OptionsHoldTogether());
