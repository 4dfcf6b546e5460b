#include "platform/core/Clock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#include <ctime>
#endif

namespace {

std::function<LocalTime()>& Source() {
    static std::function<LocalTime()> source;
    return source;
}

LocalTime SystemNow() {
#ifdef _WIN32
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
#else
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms)};
#endif
}

} // namespace

LocalTime Now() {
    return Source() ? Source()() : SystemNow();
}

void SetNowSource(std::function<LocalTime()> source) {
    Source() = std::move(source);
}
