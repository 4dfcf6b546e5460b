#include "ui/MenuDesign.h"

#include "ui/FacePictures.h"

namespace {

// Unticked until the clock reads what the user chose.
void DesignChoice(MenuItem& item, const wchar_t* name, const wchar_t* caption) {
    item.Name = name;
    item.Caption = caption;
    SetChecked(item, false);
}

} // namespace

void DesignContextMenu(PopupMenu& menu, const ContextMenuItems& items, MenuImageList& images) {
    images.Width = 16;
    images.Height = 16;
    images.Count = kMenuImageCount;
    images.Pixel = MenuImagePixel;

    DesignChoice(items.autostart, L"AutostartItem", L"Автозагрузка з Windows");
    DesignChoice(items.hourlyChime, L"HourlyChimeItem", L"Щогодинний сигнал");
    DesignChoice(items.pinned, L"PinnedItem", L"Закріпити на місці");

    items.choicesSeparator.Name = L"ChoicesSeparator";
    items.choicesSeparator.Caption = L"-";

    items.close.Name = L"CloseItem";
    items.close.Caption = L"Закрити";
    items.close.Default = true;
    items.close.ImageIndex = 2;

    items.creditsSeparator.Name = L"CreditsSeparator";
    items.creditsSeparator.Caption = L"-";

    items.credits.Name = L"CreditsItem";
    items.credits.Caption = L"Час - Лумвар 1.1 · настільний годинник";
    items.credits.Enabled = false;
    items.credits.ImageIndex = 3;

    menu.Items = {&items.autostart, &items.hourlyChime,      &items.pinned, &items.choicesSeparator,
                  &items.close,     &items.creditsSeparator, &items.credits};
    menu.Images = &images;
    menu.OwnerDraw = true;
}
