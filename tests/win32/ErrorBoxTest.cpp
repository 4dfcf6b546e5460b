#include "WinTest.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

// A form whose handlers record the lifecycle and fail when told to.
class LifecycleForm : public TForm {
public:
    LifecycleForm() : TForm(SmallForm()) {
        OnCreate = [this](TObject*) {
            events.push_back(L"create");
            if (failCreate) {
                throw EConvertError(L"create failed");
            }
        };
        OnShow = [this](TObject*) { events.push_back(L"show"); };
        OnClose = [this](TObject*, TCloseAction&) {
            events.push_back(L"close");
            if (failClose) {
                throw ERegistryException(L"Failed to set data for 'Zeltavik'");
            }
        };
        OnDestroy = [this](TObject*) { events.push_back(L"destroy"); };
        Script.Configure(50, false);
        Script.SetEnabled(true);
    }
    static inline bool failCreate = false;
    bool failClose = false;
    std::vector<std::wstring> events;
    TTimer Script; // drives the test from inside the message loop
};

// Boxes seen while the application ran, with the text they showed.
struct SeenBox {
    std::wstring text;
    bool ownerStillOpen = false;
};

TEST(ErrorBox, AFailingHandlerIsReportedAndTheClockKeepsTicking) {
    InitializeApplication();
    LifecycleForm* form = nullptr;
    Application.CreateForm(form);
    ASSERT_NE(form, nullptr);

    TTimer ticker; // the handler that fails once, then keeps counting
    ticker.Configure(20, false);
    int ticks = 0;
    ticker.OnTimer = [&](TObject*) {
        ++ticks;
        if (ticks == 3) {
            throw EConvertError(L"'x' is not a valid floating point value");
        }
    };
    ticker.SetEnabled(true);

    std::vector<SeenBox> boxes;
    int ticksWhenBoxSeen = -1;
    int ticksWhenAnswered = -1;
    form->Script.OnTimer = [&](TObject*) {
        if (HWND box = FindMessageBox(L"Час - Лумвар")) {
            if (ticksWhenBoxSeen < 0) {
                ticksWhenBoxSeen = ticks;
                boxes.push_back({MessageBoxText(box), IsWindow(form->Handle()) != FALSE});
            } else if (ticks >= ticksWhenBoxSeen + 10 && ticksWhenAnswered < 0) {
                ticksWhenAnswered = ticks;
                Answer(box);
            }
        } else if (ticksWhenAnswered >= 0 && ticks > ticksWhenAnswered + 5) {
            form->Close();
        }
    };
    const HWND window = form->Handle();
    Deadline deadline(15000);
    Application.Run();

    ASSERT_FALSE(deadline.Expired()) << "ticks seen: " << ticks;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"'x' is not a valid floating point value.");
    EXPECT_GE(ticksWhenAnswered, ticksWhenBoxSeen + 10) << "ticks go on while the box is open";
    EXPECT_FALSE(IsWindow(window)) << "the forms are gone after Run";
}

TEST(ErrorBox, AFailingCloseHandlerKeepsTheWindowOpen) {
    InitializeApplication();
    LifecycleForm* form = nullptr;
    Application.CreateForm(form);
    form->failClose = true;

    FailedCloseScript script(*form, [form] { form->failClose = false; });
    form->Script.OnTimer = [&](TObject*) { script.Step(); };
    // The events as they stand when the form is destroyed.
    auto* events = &form->events;
    std::vector<std::wstring> finalEvents;
    form->OnDestroy = [&](TObject*) {
        events->push_back(L"destroy");
        finalEvents = *events;
    };
    Deadline deadline(15000);
    Application.Run();

    ASSERT_FALSE(deadline.Expired());
    EXPECT_EQ(script.boxText, L"Failed to set data for 'Zeltavik'") << "a quote is punctuation: no full stop added";
    EXPECT_TRUE(script.openAfterFailedClose);
    const std::vector<std::wstring> expected{L"create", L"show", L"close", L"close", L"destroy"};
    EXPECT_EQ(finalEvents, expected);
}

TEST(ErrorBox, AFailingCreateHandlerIsReportedAndCreationGoesOn) {
    InitializeApplication();
    LifecycleForm::failCreate = true;
    std::wstring boxText;
    LifecycleForm* form = nullptr;
    {
        BoxAnswerer answerer(L"Час - Лумвар", boxText); // the box is shown from inside CreateForm
        Application.CreateForm(form);
    }
    LifecycleForm::failCreate = false;
    EXPECT_EQ(boxText, L"create failed.");
    ASSERT_NE(form, nullptr);
    form->Script.OnTimer = [form](TObject*) { form->Close(); };
    Deadline deadline(15000);
    Application.Run();
    EXPECT_FALSE(deadline.Expired());
}

// A form whose loading step fails, like a sound device that cannot be opened.
class FailingLoadForm : public TForm {
public:
    FailingLoadForm() : TForm(SmallForm()) {
        OnCreate = [](TObject*) { createRan = true; };
        OnDestroy = [](TObject*) { destroyRan = true; };
    }
    void Loaded() override { throw EMCIDeviceError(L"The specified file was not found."); }
    static inline bool createRan = false;
    static inline bool destroyRan = false;
};

TEST(StartupFailure, ShowsTheApplicationErrorBoxAndGivesExitCodeOne) {
    InitializeApplication();
    FailingLoadForm* form = nullptr;
    int exitCode = 0;
    std::wstring boxText;
    BoxAnswerer answerer(L"Application Error", boxText);
    try {
        Application.CreateForm(form);
        FAIL() << "loading should have failed";
    } catch (const Exception& error) {
        exitCode = Application.ShowStartupFailure(error);
    }
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(boxText, L"Exception EMCIDeviceError in module win32_tests.exe.\nThe specified file was not found.");
    EXPECT_FALSE(FailingLoadForm::createRan);
    EXPECT_FALSE(FailingLoadForm::destroyRan);
    Deadline deadline(5000);
    Application.Run();
    EXPECT_FALSE(deadline.Expired()) << "no form was left behind to show and run";
}

} // namespace
