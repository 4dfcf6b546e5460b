#include "WinTest.h"

#include "chime/MciPlayer.h"
#include "platform/core/Exceptions.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

// Writes a mono 16-bit PCM wave file holding a tone of the given length.
std::wstring WriteTone(const std::wstring& name, int milliseconds) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + name;
    const uint32_t rate = 8000;
    const uint32_t samples = rate * milliseconds / 1000;
    std::vector<int16_t> pcm(samples);
    for (uint32_t i = 0; i < samples; ++i) {
        pcm[i] = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
    }
    std::vector<char> bytes;
    auto put = [&bytes](const void* data, size_t size) {
        bytes.insert(bytes.end(), static_cast<const char*>(data), static_cast<const char*>(data) + size);
    };
    auto u32 = [&put](uint32_t v) { put(&v, 4); };
    auto u16 = [&put](uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    u32(36 + samples * 2);
    put("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    put("data", 4);
    u32(samples * 2);
    put(pcm.data(), samples * 2);
    FILE* file = _wfopen(path.c_str(), L"wb");
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
    return path;
}

// A hidden window told of the end of a play, as the clock's window is.
class NotifiedWindow : public NativeWindow {
public:
    NotifiedWindow() { CreateHandle(WindowClass{L"TestNotifiedWindow"}, 0, L"", 0, 0, 0, 0, 0, HWND_MESSAGE); }
    ~NotifiedWindow() override { DestroyHandle(); }

    // Pumps messages until the end of a play is told, or the time runs out: its code, or 0.
    WPARAM WaitForEnd(DWORD timeoutMs) {
        code_ = 0;
        const DWORD start = GetTickCount();
        while (code_ == 0 && GetTickCount() - start < timeoutMs) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageW(&message);
            }
            Sleep(10);
        }
        return code_;
    }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == MM_MCINOTIFY) {
            code_ = wParam;
            return 0;
        }
        return DefaultHandling(message, wParam, lParam);
    }

private:
    WPARAM code_ = 0;
};

TEST(MediaPlayer, CommandsNeedAnOpenDevice) {
    MciPlayer player;
    const std::function<void()> commands[] = {[&] { player.Stop(); }, [&] { player.Play(nullptr); }};
    for (const auto& command : commands) {
        try {
            command();
            FAIL() << "a command on an unopened player should fail";
        } catch (const EMCIDeviceError& error) {
            EXPECT_EQ(error.Message(), L"No MCI device open");
        }
    }
}

TEST(MediaPlayer, OpeningAMissingFileRaisesTheMultimediaText) {
    MciPlayer player;
    try {
        player.Open(L"C:\\no such folder\\tada.wav");
        FAIL() << "opening should fail";
    } catch (const EMCIDeviceError& error) {
        EXPECT_FALSE(error.Message().empty());
        EXPECT_STREQ(error.ClassName(), L"EMCIDeviceError");
    }
    EXPECT_THROW(player.Stop(), EMCIDeviceError) << "no device is left open";
}

TEST(MediaPlayer, PlaysToTheEndAndRewindsForTheNextPlay) {
    MciPlayer player;
    NotifiedWindow window;
    // Long enough that a busy machine cannot let it play out between the play and the look at its position.
    player.Open(WriteTone(L"clock-tone.wav", 2000));
    EXPECT_NEAR(static_cast<double>(player.Length()), 2000.0, 5.0);

    player.Play(window.Handle());
    EXPECT_EQ(window.WaitForEnd(15000), static_cast<WPARAM>(MCI_NOTIFY_SUCCESSFUL));
    EXPECT_EQ(player.Position(), player.Length());

    player.Play(window.Handle());
    EXPECT_LT(player.Position(), player.Length()) << "a finished sound plays again from its start";
    EXPECT_EQ(window.WaitForEnd(15000), static_cast<WPARAM>(MCI_NOTIFY_SUCCESSFUL));

    player.Close();
    EXPECT_THROW(player.Stop(), EMCIDeviceError) << "closed";
}

} // namespace
