// Drives the real clock window in-process for scripts/bench and prints what it finds as JSON lines.
//   clock_driver objects N   GDI and USER objects and private memory after start and after N ticks
//   clock_driver soak        a whole day of ticks (86,400), with what is held after hours 1, 2 and 24
#include "DrivenClock.h"
#include "WinTest.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void Print(const char* what, long ticks, const DrivenClock::Holdings& held) {
    std::printf("{\"at\": \"%s\", \"ticks\": %ld, \"gdi\": %ld, \"user\": %ld, \"windows_gdi\": %lu, "
                "\"windows_user\": %lu, \"private_bytes\": %llu}\n",
                what, ticks, held.gdi, held.user, held.windowsGdi, held.windowsUser,
                static_cast<unsigned long long>(held.privateBytes));
    std::fflush(stdout);
}

std::string Narrow(const std::wstring& text) {
    std::string narrow;
    for (const wchar_t c : text) {
        narrow += c < 128 ? static_cast<char>(c) : '?';
    }
    return narrow;
}

} // namespace

int main(int argc, char** argv) {
    wintest::InitializeApplication();
    guiobjects::Install();
    DrivenClock driven;
    if (argc >= 3 && std::strcmp(argv[1], "objects") == 0) {
        const long ticks = std::atol(argv[2]);
        Print("start", 0, DrivenClock::Now());
        for (long tick = 1; tick <= ticks; ++tick) {
            driven.Tick();
        }
        Print("end", ticks, DrivenClock::Now());
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "soak") == 0) {
        const long day = 86400;
        for (long tick = 1; tick <= day; ++tick) {
            driven.Tick();
            if (tick % 3600 == 0 && tick / 3600 <= 2) {
                driven.Chimes(tick / 3600); // what the hour's chime holds is let go once it has played
                Print(tick == 3600 ? "hour 1" : "hour 2", tick, DrivenClock::Now());
            }
        }
        driven.Chimes(24);
        Print("hour 24", day, DrivenClock::Now());
        std::printf("{\"ticks\": %ld, \"chimes\": %d, \"hours\": \"%s\", \"minutes\": \"%s\", \"time_line\": \"%s\"}\n",
                    day, driven.Chimes(24), Narrow(CounterText(driven.ShownFace().hours)).c_str(),
                    Narrow(CounterText(driven.ShownFace().minutes)).c_str(), Narrow(driven.ShownFace().time).c_str());
        return 0;
    }
    std::fprintf(stderr, "usage: clock_driver objects N | soak\n");
    return 2;
}
