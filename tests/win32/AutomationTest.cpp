// What a UI Automation client finds in the real clock window, read in-process from the clock's own provider: the
// provider the window hands UI Automation for its root (caught by a stand-in of UiaReturnRawElementProvider that this
// test program's lookups get) is asked through its interfaces, its patterns (RangeValue, which Wine's client does not
// carry across processes) and its navigation included. The events a minute and midnight raise are counted through
// stand-ins of UiaClientsAreListening and UiaRaiseAutomationPropertyChangedEvent. UI Automation calls the provider on
// threads of its own: it is also asked from a thread of this test's while the clock's thread waits.
#include "DrivenClockTest.h"
#include "ImportPatch.h"
#include "WinTest.h"

#include "platform/win32/ComRef.h"
#include "platform/win32/Handles.h"
#include "platform/win32/LocaleSettings.h"
#include "readers/RangeValueProvider.h"

#include <ole2.h>
#include <uiautomationcore.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

constexpr LPARAM kUiaRootObjectId = -25;
constexpr HRESULT kElementNotAvailable = static_cast<HRESULT>(0x80040201);
constexpr PROPERTYID kControlType = 30003, kLocalizedControlType = 30004, kName = 30005, kIsEnabled = 30010,
                     kHelpText = 30013, kIsOffscreen = 30022;
constexpr size_t kMinutes = 5; // the minutes' place among the children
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
        EXPECT_EQ(NumberProperty(children[i].Get(), kIsEnabled), 1) << i << ": none is unavailable";
        EXPECT_EQ(NumberProperty(children[i].Get(), kIsOffscreen), child.shown ? 0 : 1) << i;
        EXPECT_EQ(TextProperty(children[i].Get(), kHelpText), child.hint != nullptr ? child.hint : L"<none>") << i;
    }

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
    ASSERT_EQ(children.size(), 6u);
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

    // The minutes read with their unit: where both are, and found at the unit too.
    UiaRect minutes{};
    ASSERT_EQ(As<IRawElementProviderFragment>(children[kMinutes].Get())->get_BoundingRectangle(&minutes), S_OK);
    EXPECT_EQ(minutes.left, window.left + 88);
    EXPECT_EQ(minutes.width, 128 - 88) << "the count's and the unit's";
    EXPECT_EQ(minutes.height, 13);

    const ComRef<IRawElementProviderFragmentRoot> fragmentRoot = As<IRawElementProviderFragmentRoot>(root.Get());
    const auto hitAt = [&](int x, int y) {
        IRawElementProviderFragment* hit = nullptr;
        EXPECT_EQ(fragmentRoot->ElementProviderFromPoint(window.left + x, window.top + y, &hit), S_OK);
        const ComRef<IRawElementProviderFragment> found(hit);
        return As<IRawElementProviderSimple>(found.Get());
    };
    EXPECT_EQ(hitAt(60, 37).Get(), children[1].Get()) << "the time line";
    EXPECT_EQ(hitAt(115, 87).Get(), children[kMinutes].Get()) << "the minutes' unit";
    EXPECT_EQ(hitAt(60, 19).Get(), root.Get()) << "the upper separator, a picture";
}

// A thread of the test's own reads the provider while the clock's thread waits for it, as UI Automation's threads do:
// every answer comes without the clock's thread, and each is the face as it was last shown.
TEST_F(Automation, AnswersComeOnAnotherThreadWhileTheClocksThreadWaitsAndReadTheFaceLastShown) {
    DrivenClock driven({2026, 12, 15, 14, 5, 8, 30});
    driven.Tick();
    const ComRef<IRawElementProviderSimple> root = RootOf(driven.Clock().Handle());
    ASSERT_TRUE(root);
    const std::vector<ComRef<IRawElementProviderSimple>> children = Children(root.Get());
    ASSERT_EQ(children.size(), 6u);
    struct Read {
        std::wstring name, help, minutes;
        UiaRect minutesBounds{};
        IRawElementProviderFragment* hit = nullptr;
    };
    const auto readElsewhere = [&] {
        Read read;
        const UniqueKernelHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        std::thread reader([&] {
            read.name = TextProperty(root.Get(), kName);
            read.help = TextProperty(root.Get(), kHelpText);
            read.minutes = TextProperty(children[kMinutes].Get(), kName);
            As<IRawElementProviderFragment>(children[kMinutes].Get())->get_BoundingRectangle(&read.minutesBounds);
            RECT window{};
            GetWindowRect(driven.Window(), &window);
            As<IRawElementProviderFragmentRoot>(root.Get())
                ->ElementProviderFromPoint(window.left + 115, window.top + 87, &read.hit);
            SetEvent(done.Get());
        });
        // The clock's thread answers nothing meanwhile; a provider that needed it would wait for ever.
        const bool answered = WaitForSingleObject(done.Get(), 10000) == WAIT_OBJECT_0;
        HANDLE waitFor = done.Get();
        while (!answered && MsgWaitForMultipleObjects(1, &waitFor, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
            MSG message; // let the reader go before this test fails
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageW(&message);
            }
        }
        reader.join();
        EXPECT_TRUE(answered) << "the reader waited for the clock's thread";
        return read;
    };
    const Read first = readElsewhere();
    EXPECT_EQ(first.name, L"14:05:09, 15 ч.  12 міс.   2026");
    EXPECT_EQ(first.help, L"Час - Лумвар");
    EXPECT_EQ(first.minutes, L"0 хвилин");
    EXPECT_EQ(first.minutesBounds.width, 40);
    const ComRef<IRawElementProviderFragment> hit(first.hit);
    EXPECT_EQ(As<IRawElementProviderSimple>(hit.Get()).Get(), children[kMinutes].Get());

    for (int i = 0; i < 60; ++i) {
        driven.Tick();
    }
    const Read later = readElsewhere();
    EXPECT_EQ(later.name, L"14:06:09, 15 ч.  12 міс.   2026");
    EXPECT_EQ(later.minutes, L"1 хвилина");
    const ComRef<IRawElementProviderFragment> laterHit(later.hit);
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
    EXPECT_EQ(raised, (std::vector<std::pair<PROPERTYID, std::wstring>>{{kName, L"1 хвилина"}})) << "a minute";
    raised.clear();
    driven.Tick();
    EXPECT_EQ(raised, (std::vector<std::pair<PROPERTYID, std::wstring>>{{kName, L"16 ч.  12 міс.   2026"}}))
        << "midnight: the date";
    raised.clear();
    for (int i = 0; i < 58 * 60 + 58; ++i) {
        driven.Tick();
    }
    EXPECT_EQ(raised.size(), 58u) << "a minute each minute";
    EXPECT_EQ(raised.back(), (std::pair<PROPERTYID, std::wstring>{kName, L"59 хвилин"}));
    raised.clear();
    driven.Tick();
    EXPECT_EQ(raised, (std::vector<std::pair<PROPERTYID, std::wstring>>{
                          {kName, L"0 хвилин"}, {kIsOffscreen, L"1 година"}, {kName, L"1 година"}}))
        << "the first hour: the minutes from nought, the hours shown with their count, never their unit alone";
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
