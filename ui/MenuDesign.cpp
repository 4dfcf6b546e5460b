#include "ui/MenuDesign.h"

#include "ui/FacePictures.h"

void DesignContextMenu(PopupMenu& menu, MenuItem& autostart, MenuItem& autostartSeparator, MenuItem& close,
                       MenuItem& creditsSeparator, MenuItem& credits, MenuImageList& images) {
    images.Width = 16;
    images.Height = 16;
    images.Count = kMenuImageCount;
    images.Pixel = MenuImagePixel;

    autostart.Name = L"AutostartItem";
    autostart.Caption = L"Автозагрузка з Windows";

    autostartSeparator.Name = L"AutostartSeparator";
    autostartSeparator.Caption = L"-";

    close.Name = L"CloseItem";
    close.Caption = L"Закрити";
    close.Default = true;
    close.ImageIndex = 2;

    creditsSeparator.Name = L"CreditsSeparator";
    creditsSeparator.Caption = L"-";

    credits.Name = L"CreditsItem";
    credits.Caption = L"Час - Лумвар 1.0 · настільний годинник";
    credits.Enabled = false;
    credits.ImageIndex = 3;

    menu.Items = {&autostart, &autostartSeparator, &close, &creditsSeparator, &credits};
    menu.Images = &images;
    menu.OwnerDraw = true;
}
