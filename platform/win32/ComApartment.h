#pragma once

#include <windows.h>

// COM on this thread, in a single-threaded apartment, from the first Start until End (or the owner goes): what a
// window needs to hand its screen-reader objects to other processes, started only when a screen reader first asks.
// ole32 is loaded from the system folder then, not imported.
class ComApartment {
public:
    ComApartment() = default;
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() { End(); }

    // Starts COM once; false when it cannot be started on this thread.
    bool Start() noexcept;
    void End() noexcept;

private:
    bool started_ = false;
};

// The process's multithreaded apartment kept in use from Start until End (or the owner goes), though no thread of the
// process's own is in it: objects that other processes call on COM's own threads (UI Automation's provider) live on
// in it between calls. Where it ends with the last of those calls, Wine 8's COM unregisters the apartment's interfaces
// from inside that call, waiting for the calls in progress to end, its own among them, and no call is answered again.
// CoIncrementMTAUsage, which Windows 8 brought; nothing where Windows lacks it.
class MultithreadedApartmentUse {
public:
    MultithreadedApartmentUse() = default;
    MultithreadedApartmentUse(const MultithreadedApartmentUse&) = delete;
    MultithreadedApartmentUse& operator=(const MultithreadedApartmentUse&) = delete;
    ~MultithreadedApartmentUse() { End(); }

    void Start() noexcept;
    void End() noexcept;

private:
    void* cookie_ = nullptr; // CO_MTA_USAGE_COOKIE
};
