#pragma once

// What the user can choose in the clock's menu, each an item's command id (as TrackPopupMenuEx returns it; 0 is no
// choice).
enum class Command : unsigned {
    None = 0,
    Autostart,   // "Автозагрузка з Windows": a choice, ticked while Windows starts this clock
    HourlyChime, // "Щогодинний сигнал": a choice, ticked while the chime sounds at every full hour
    Pinned, // "Закріпити на місці": a choice, ticked while neither a press nor the arrow keys move the clock
    Size,    // "Розмір": the submenu of the face's sizes
    Size100, // "100 %": the face as designed
    Size125,
    Size150,
    Size200,
    Transparency,  // "Прозорість": the submenu of how much shows through the face
    Transparency0, // "0 %": opaque
    Transparency15,
    Transparency30, // the face as designed
    Transparency50,
    Close,   // "Закрити"
    Credits, // the credits line, which cannot be chosen
};
