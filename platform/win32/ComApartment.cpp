#include "platform/win32/ComApartment.h"

#include "platform/win32/SystemLibrary.h"

#include <objbase.h>

bool ComApartment::Start() noexcept {
    if (!started_) {
        using Initialize = HRESULT(WINAPI*)(void*, DWORD);
        const auto initialize = SystemFunction<Initialize>(L"ole32.dll", "CoInitializeEx");
        // S_FALSE, COM already started on the thread, counts too: each success is paired with an end.
        started_ = initialize != nullptr && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
    }
    return started_;
}

void ComApartment::End() noexcept {
    if (started_) {
        using Uninitialize = void(WINAPI*)();
        if (const auto uninitialize = SystemFunction<Uninitialize>(L"ole32.dll", "CoUninitialize")) {
            uninitialize();
        }
        started_ = false;
    }
}

void MultithreadedApartmentUse::Start() noexcept {
    if (cookie_ == nullptr) {
        using Increment = HRESULT(WINAPI*)(void**);
        const auto increment = SystemFunction<Increment>(L"ole32.dll", "CoIncrementMTAUsage");
        if (increment == nullptr || FAILED(increment(&cookie_))) {
            cookie_ = nullptr;
        }
    }
}

void MultithreadedApartmentUse::End() noexcept {
    if (cookie_ != nullptr) {
        using Decrement = HRESULT(WINAPI*)(void*);
        if (const auto decrement = SystemFunction<Decrement>(L"ole32.dll", "CoDecrementMTAUsage")) {
            decrement(cookie_);
        }
        cookie_ = nullptr;
    }
}
