#pragma once

// What the user can choose in the clock's menu, each an item's command id (as TrackPopupMenuEx returns it; 0 is no
// choice).
enum class Command : unsigned {
    None = 0,
    Autostart,   // "Автозагрузка з Windows": a choice, ticked while Windows starts this clock
    HourlyChime, // "Щогодинний сигнал": a choice, ticked while the chime sounds at every full hour
    Pinned, // "Закріпити на місці": a choice, ticked while neither a press nor the arrow keys move the clock
    Close,   // "Закрити"
    Credits, // the credits line, which cannot be chosen
};
