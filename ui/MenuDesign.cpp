#include "ui/MenuDesign.h"

#include "ui/FacePictures.h"

void DesignContextMenu(TPopupMenu& menu, TMenuItem& N1, TMenuItem& N2, TMenuItem& N3, TMenuItem& N4, TMenuItem& N5,
                       TImageList& images) {
    images.Width = 16;
    images.Height = 16;
    images.Count = kMenuImageCount;
    images.Pixel = MenuImagePixel;

    N3.Name = L"N3";
    N3.Caption = L"Автозагрузка з Windows";
    N3.AutoCheck = true;

    N2.Name = L"N2";
    N2.Caption = L"-";

    N1.Name = L"N1";
    N1.Caption = L"Закрити";
    N1.Default = true;
    N1.ImageIndex = 2;

    N5.Name = L"N5";
    N5.Caption = L"-";

    N4.Name = L"N4";
    N4.Caption = L"Час - Лумвар 1.0 · настільний годинник";
    N4.Enabled = false;
    N4.ImageIndex = 3;

    menu.Items = {&N3, &N2, &N1, &N5, &N4};
    menu.Images = &images;
    menu.OwnerDraw = true;
}
