#include "ui/MenuDesign.h"

#include <gtest/gtest.h>

namespace {

class ContextMenu : public ::testing::Test {
protected:
    void SetUp() override {
        DesignContextMenu(menu, AutostartItem, AutostartSeparator, CloseItem, CreditsSeparator, CreditsItem, images);
    }
    PopupMenu menu;
    MenuItem CloseItem, AutostartSeparator, AutostartItem, CreditsItem, CreditsSeparator;
    MenuImageList images;
};

TEST_F(ContextMenu, ItemsInOrder) {
    struct Expected {
        const wchar_t* caption;
        bool enabled, isDefault, separator;
        int image;
    };
    const Expected expected[] = {
        {L"Автозагрузка з Windows", true, false, false, -1},
        {L"-", true, false, true, -1},
        {L"Закрити", true, true, false, 2},
        {L"-", true, false, true, -1},
        {nullptr, false, false, false, 3},
    };
    ASSERT_EQ(menu.Items.size(), std::size(expected));
    for (size_t i = 0; i < menu.Items.size(); ++i) {
        const MenuItem& item = *menu.Items[i];
        if (expected[i].caption != nullptr) {
            EXPECT_EQ(item.Caption, expected[i].caption) << i;
        }
        EXPECT_EQ(item.Enabled, expected[i].enabled) << i;
        EXPECT_EQ(item.Default, expected[i].isDefault) << i;
        EXPECT_EQ(item.IsSeparator(), expected[i].separator) << i;
        EXPECT_EQ(item.ImageIndex, expected[i].image) << i;
    }
    EXPECT_NE(CreditsItem.Caption.find(L"Час - Лумвар"), std::wstring::npos) << "the credits line names the program";
    EXPECT_TRUE(menu.OwnerDraw);
    EXPECT_EQ(menu.Images, &images);
}

} // namespace
