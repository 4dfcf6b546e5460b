#include "platform/win32/MediaPlayer.h"

#include "WinTest.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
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

// Pumps messages until the player reports the end of a play, or the time runs out.
bool WaitForNotify(const WPARAM& lastCode, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (lastCode == 0 && GetTickCount() - start < timeoutMs) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
    return lastCode != 0;
}

TEST(MediaPlayer, CommandsNeedAnOpenDevice) {
    TMediaPlayer player;
    for (auto command : {&TMediaPlayer::Stop, &TMediaPlayer::Play}) {
        try {
            (player.*command)();
            FAIL() << "a command on an unopened player should fail";
        } catch (const EMCIDeviceError& error) {
            EXPECT_EQ(error.Message(), L"No MCI device open");
        }
    }
}

TEST(MediaPlayer, OpeningAMissingFileRaisesTheMultimediaText) {
    TMediaPlayer player;
    player.FileName = L"C:\\no such folder\\tada.wav";
    player.AutoOpen = true;
    try {
        player.Loaded();
        FAIL() << "opening should fail";
    } catch (const EMCIDeviceError& error) {
        EXPECT_FALSE(error.Message().empty());
        EXPECT_STREQ(error.ClassName(), L"EMCIDeviceError");
    }
    EXPECT_THROW(player.Stop(), EMCIDeviceError) << "no device is left open";
}

TEST(MediaPlayer, PlaysToTheEndAndRewindsForTheNextPlay) {
    TMediaPlayer player;
    // Long enough that a busy machine cannot let it play out between the play and the look at its position.
    player.FileName = WriteTone(L"clock-tone.wav", 2000);
    WPARAM code = 0;
    player.OnNotify = [&](WPARAM notified) { code = notified; };
    player.Open();
    EXPECT_NEAR(static_cast<double>(player.Length()), 2000.0, 5.0);

    player.Play();
    ASSERT_TRUE(WaitForNotify(code, 15000));
    EXPECT_EQ(code, static_cast<WPARAM>(MCI_NOTIFY_SUCCESSFUL));
    EXPECT_EQ(player.Position(), player.Length());

    code = 0;
    player.Play();
    EXPECT_LT(player.Position(), player.Length()) << "a finished sound plays again from its start";
    ASSERT_TRUE(WaitForNotify(code, 15000));
    EXPECT_EQ(code, static_cast<WPARAM>(MCI_NOTIFY_SUCCESSFUL));

    player.Close();
    EXPECT_THROW(player.Stop(), EMCIDeviceError) << "closed";
}

} // namespace
