// What a UI Automation client finds in the real clock window, read in-process from the clock's own provider: the
// provider the window hands UI Automation for its root (caught by a stand-in of UiaReturnRawElementProvider that this
// test program's lookups get) is asked through its interfaces, its patterns (RangeValue, which Wine's client does not
// carry across processes) and its navigation included. The events a minute and midnight raise are counted through
// stand-ins of UiaClientsAreListening and UiaRaiseAutomationPropertyChangedEvent.
#include "DrivenClockTest.h"
#include "ImportPatch.h"
#include "WinTest.h"

#include "platform/win32/ComRef.h"
#include "platform/win32/LocaleSettings.h"
#include "readers/RangeValueProvider.h"

#include <ole2.h>
#include <uiautomationcore.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

constexpr LPARAM kUiaRootObjectId = -25;
constexpr HRESULT kElementNotAvailable = static_cast<HRESULT>(0x80040201);
constexpr PROPERTYID kControlType = 30003, kLocalizedControlType = 30004, kName = 30005, kHelpText = 30013,
                     kIsOffscreen = 30022;
constexpr PATTERNID kRangeValue = 10003;

IRawElementProviderSimple* handedOver = nullptr;
LRESULT WINAPI KeepProvider(HWND, WPARAM, LPARAM, IRawElementProviderSimple* provider) {
    provider->AddRef();
    handedOver = provider;
    return 0;
}

// The provider the clock window hands UI Automation for its root.
ComRef<IRawElementProviderSimple> RootOf(HWND window) {
    LookupPatch keep("UiaReturnRawElementProvider", reinterpret_cast<void*>(&KeepProvider));
    handedOver = nullptr;
    SendMessageW(window, WM_GETOBJECT, 0, kUiaRootObjectId);
    return ComRef<IRawElementProviderSimple>(std::exchange(handedOver, nullptr));
}

template <typename Interface, typename From> ComRef<Interface> As(From* from) {
    Interface* to = nullptr;
    from->QueryInterface(__uuidof(Interface), reinterpret_cast<void**>(&to));
    return ComRef<Interface>(to);
}

std::wstring TextProperty(IRawElementProviderSimple* element, PROPERTYID property) {
    VARIANT value{};
    element->GetPropertyValue(property, &value);
    std::wstring text = value.vt == VT_BSTR ? std::wstring(value.bstrVal) : L"<none>";
    VariantClear(&value);
    return text;
}

long NumberProperty(IRawElementProviderSimple* element, PROPERTYID property) {
    VARIANT value{};
    element->GetPropertyValue(property, &value);
    return value.vt == VT_I4 ? value.lVal : value.vt == VT_BOOL ? (value.boolVal ? 1 : 0) : -1;
}

ComRef<IRawElementProviderFragment> Go(IRawElementProviderFragment* from, NavigateDirection direction) {
    IRawElementProviderFragment* to = nullptr;
    from->Navigate(direction, &to);
    return ComRef<IRawElementProviderFragment>(to);
}

// The root's children, walked from the first by "next sibling".
std::vector<ComRef<IRawElementProviderSimple>> Children(IRawElementProviderSimple* root) {
    std::vector<ComRef<IRawElementProviderSimple>> children;
    const ComRef<IRawElementProviderFragment> fragment = As<IRawElementProviderFragment>(root);
    for (ComRef<IRawElementProviderFragment> child = Go(fragment.Get(), NavigateDirection_FirstChild);
         child && children.size() < 64; child = Go(child.Get(), NavigateDirection_NextSibling)) {
        children.push_back(As<IRawElementProviderSimple>(child.Get()));
    }
    return children;
}

using Automation = DrivenClockTest;

TEST_F(Automation, TheFaceReadsAsAClockNamedByTheTimeAndDateWithItsTextsAndDialAsChildren) {
    DrivenClock driven({2026, 12, 15, 14, 5, 8, 30});
    driven.Tick();
    const ComRef<IRawElementProviderSimple> root = RootOf(driven.Clock().Handle());
    ASSERT_TRUE(root);
    EXPECT_EQ(TextProperty(root.Get(), kName), L"14:05:09, 15 ч.  12 міс.   2026") << "what a user asks a clock for";
    EXPECT_EQ(TextProperty(root.Get(), kHelpText), L"Час - Лумвар");
    EXPECT_EQ(TextProperty(root.Get(), kLocalizedControlType), L"годинник");
    EXPECT_EQ(NumberProperty(root.Get(), kControlType), 50025) << "a custom control";

    const std::vector<ComRef<IRawElementProviderSimple>> children = Children(root.Get());
    ASSERT_EQ(children.size(), std::size(kFaceChildrenAfterATick));
    for (size_t i = 0; i < children.size(); ++i) {
        const FaceChild& child = kFaceChildrenAfterATick[i];
        EXPECT_EQ(TextProperty(children[i].Get(), kName), child.name) << i;
        EXPECT_EQ(NumberProperty(children[i].Get(), kControlType), child.dial ? 50012 : 50020) << i;
    }
    EXPECT_EQ(NumberProperty(children[4].Get(), kIsOffscreen), 1) << "the hour value is not shown yet";
    EXPECT_EQ(TextProperty(children[6].Get(), kHelpText), L"Пройшло хвилин: 0");

    // The dial's position, read-only, through the range value pattern.
    IUnknown* pattern = nullptr;
    ASSERT_EQ(children[2]->GetPatternProvider(kRangeValue, &pattern), S_OK);
    ASSERT_NE(pattern, nullptr);
    const ComRef<IRangeValueProvider> dial = As<IRangeValueProvider>(pattern);
    pattern->Release();
    ASSERT_TRUE(dial);
    double value = -1, maximum = -1;
    BOOL readOnly = FALSE;
    EXPECT_EQ(dial->get_Value(&value), S_OK);
    EXPECT_EQ(value, 1) << "one tick";
    dial->get_Maximum(&maximum);
    EXPECT_EQ(maximum, 59);
    dial->get_IsReadOnly(&readOnly);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(dial->SetValue(5), E_ACCESSDENIED);
    EXPECT_FALSE(As<IRangeValueProvider>(children[1].Get())) << "a text has no range";
}

TEST_F(Automation, ChildrenKnowTheirPlaceRootAndRectangleAndArePickedByPoint) {
    DrivenClock driven({2026, 12, 15, 14, 5, 8, 30});
    const ComRef<IRawElementProviderSimple> root = RootOf(driven.Clock().Handle());
    ASSERT_TRUE(root);
    const std::vector<ComRef<IRawElementProviderSimple>> children = Children(root.Get());
    ASSERT_EQ(children.size(), 8u);
    const ComRef<IRawElementProviderFragment> timeLine = As<IRawElementProviderFragment>(children[1].Get());

    RECT window{};
    GetWindowRect(driven.Clock().Handle(), &window);
    UiaRect bounds{};
    ASSERT_EQ(timeLine->get_BoundingRectangle(&bounds), S_OK);
    EXPECT_EQ(bounds.left, window.left + 7);
    EXPECT_EQ(bounds.top, window.top + 28);
    EXPECT_EQ(bounds.width, 120);
    EXPECT_EQ(bounds.height, 19);

    const ComRef<IRawElementProviderFragment> parent = Go(timeLine.Get(), NavigateDirection_Parent);
    EXPECT_EQ(As<IRawElementProviderSimple>(parent.Get()).Get(), root.Get());
    const ComRef<IRawElementProviderFragment> before = Go(timeLine.Get(), NavigateDirection_PreviousSibling);
    EXPECT_EQ(As<IRawElementProviderSimple>(before.Get()).Get(), children[0].Get());

    SAFEARRAY* id = nullptr;
    ASSERT_EQ(timeLine->GetRuntimeId(&id), S_OK);
    ASSERT_NE(id, nullptr);
    LONG index = 1;
    int second = 0;
    SafeArrayGetElement(id, &index, &second);
    EXPECT_EQ(second, 2) << "its place among the children";
    SafeArrayDestroy(id);

    const ComRef<IRawElementProviderFragmentRoot> fragmentRoot = As<IRawElementProviderFragmentRoot>(root.Get());
    IRawElementProviderFragment* hit = nullptr;
    ASSERT_EQ(fragmentRoot->ElementProviderFromPoint(window.left + 60, window.top + 37, &hit), S_OK);
    const ComRef<IRawElementProviderFragment> found(hit);
    EXPECT_EQ(As<IRawElementProviderSimple>(found.Get()).Get(), children[1].Get()) << "the time line";
}

// Events the clock raises for UI Automation, counted by property and element name.
std::vector<std::pair<PROPERTYID, std::wstring>> raised;
BOOL WINAPI Listening() {
    return TRUE;
}
HRESULT WINAPI CountRaised(IRawElementProviderSimple* element, PROPERTYID property, VARIANT, VARIANT) {
    raised.emplace_back(property, TextProperty(element, kName));
    return S_OK;
}

TEST_F(Automation, ChangesAreRaisedForTheDateAndTheCountersButNeverForTheTimeEachSecond) {
    DrivenClock driven({2026, 12, 15, 23, 58, 59, 30});
    const ComRef<IRawElementProviderSimple> root = RootOf(driven.Clock().Handle());
    ASSERT_TRUE(root);
    LookupPatch listening("UiaClientsAreListening", reinterpret_cast<void*>(&Listening));
    LookupPatch count("UiaRaiseAutomationPropertyChangedEvent", reinterpret_cast<void*>(&CountRaised));
    raised.clear();
    for (int i = 0; i < 59; ++i) {
        driven.Tick();
    }
    EXPECT_TRUE(raised.empty()) << "59 seconds: nothing";
    driven.Tick();
    EXPECT_EQ(raised, (std::vector<std::pair<PROPERTYID, std::wstring>>{{kName, L"1"}})) << "a minute";
    raised.clear();
    driven.Tick();
    EXPECT_EQ(raised, (std::vector<std::pair<PROPERTYID, std::wstring>>{{kName, L"16 ч.  12 міс.   2026"}}))
        << "midnight: the date";
}

TEST_F(Automation, AProviderHeldAfterTheWindowIsGoneIsNoLongerAvailable) {
    ComRef<IRawElementProviderSimple> root;
    ComRef<IRawElementProviderSimple> child;
    {
        DrivenClock driven;
        root = RootOf(driven.Clock().Handle());
        ASSERT_TRUE(root);
        child = std::move(Children(root.Get())[0]);
    }
    VARIANT value{};
    EXPECT_EQ(root->GetPropertyValue(kName, &value), kElementNotAvailable);
    EXPECT_EQ(child->GetPropertyValue(kName, &value), kElementNotAvailable);
    UiaRect bounds{};
    EXPECT_EQ(As<IRawElementProviderFragment>(child.Get())->get_BoundingRectangle(&bounds), kElementNotAvailable);
}

} // namespace
