#pragma once

#include <windows.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Points this test program's own imports of a Windows function at a stand-in while it lives, and back when it goes.
// The clock's code is linked into the test program, so it calls the stand-in through its unchanged call: the tests
// use this to see that code meet failures Windows gives only rarely, and to count what it makes and frees. The clock
// itself never does this.
class ImportPatch {
public:
    ImportPatch(const char* name, void* standIn) : slots_(Slots(name)) {
        for (ULONG_PTR* slot : slots_) {
            original_ = *slot;
            Write(slot, reinterpret_cast<ULONG_PTR>(standIn));
        }
    }
    ~ImportPatch() {
        for (ULONG_PTR* slot : slots_) {
            Write(slot, original_);
        }
    }
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    bool Found() const { return !slots_.empty(); }
    // The function the import pointed at before.
    template <typename Function> Function Original() const {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(original_));
    }

private:
    // The import address table entries of this program that call the function of that name.
    static std::vector<ULONG_PTR*> Slots(const char* name) {
        std::vector<ULONG_PTR*> slots;
        auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
        const auto* nt =
            reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
        const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
             import->Name != 0; ++import) {
            auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
            auto* entries = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
            for (; names->u1.AddressOfData != 0; ++names, ++entries) {
                if (!IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal) &&
                    std::strcmp(reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name, name) ==
                        0) {
                    slots.push_back(reinterpret_cast<ULONG_PTR*>(&entries->u1.Function));
                }
            }
        }
        return slots;
    }

    static void Write(ULONG_PTR* slot, ULONG_PTR value) {
        DWORD protection = 0;
        VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
        *slot = value;
        VirtualProtect(slot, sizeof *slot, protection, &protection);
    }

    std::vector<ULONG_PTR*> slots_;
    ULONG_PTR original_ = 0;
};

// Answers this program's run-time lookups of a function by name (GetProcAddress) with a stand-in while it lives: how
// the tests reach the functions the clock looks up rather than imports. Lookups of other names go on as before.
class LookupPatch {
public:
    LookupPatch(const char* name, void* standIn) : name_(name) {
        if (StandIns().empty()) {
            Patch().emplace("GetProcAddress", reinterpret_cast<void*>(&Lookup));
        }
        StandIns()[name_] = standIn;
    }
    ~LookupPatch() {
        StandIns().erase(name_);
        if (StandIns().empty()) {
            Patch().reset();
        }
    }
    LookupPatch(const LookupPatch&) = delete;
    LookupPatch& operator=(const LookupPatch&) = delete;

    // The real function of that name in a system DLL.
    template <typename Function> static Function Real(const wchar_t* library, const char* name) {
        const auto lookup = Patch() ? Patch()->Original<decltype(&GetProcAddress)>() : &GetProcAddress;
        return reinterpret_cast<Function>(reinterpret_cast<void*>(lookup(GetModuleHandleW(library), name)));
    }

private:
    static std::map<std::string, void*>& StandIns() {
        static std::map<std::string, void*> standIns;
        return standIns;
    }
    static std::optional<ImportPatch>& Patch() {
        static std::optional<ImportPatch> patch;
        return patch;
    }
    static FARPROC WINAPI Lookup(HMODULE module, LPCSTR name) {
        if (reinterpret_cast<ULONG_PTR>(name) > 0xFFFF) { // a name, not an ordinal
            const auto found = StandIns().find(name);
            if (found != StandIns().end()) {
                return reinterpret_cast<FARPROC>(found->second);
            }
        }
        return Patch()->Original<decltype(&GetProcAddress)>()(module, name);
    }

    std::string name_;
};
