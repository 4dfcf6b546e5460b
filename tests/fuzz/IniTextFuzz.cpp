// Feeds arbitrary bytes to the settings file reader and writer: nothing may crash, and whatever is written
// must read back.
#include "platform/IniText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    IniText ini = IniText::Parse(bytes);
    const auto left = ini.Read(L"Form1", L"З ліва ");
    IniTextToInteger(left.value_or(L""), -1);
    ini.Write(L"Form1", L"З ліва ", L"293");
    ini.Write(L"Form1", L"З гори ", L"-112");
    const IniText again = IniText::Parse(ini.Serialize());
    if (again.Read(L"Form1", L"З ліва ") != L"293" || again.Read(L"Form1", L"З гори ") != L"-112") {
        std::abort();
    }
    return 0;
}
