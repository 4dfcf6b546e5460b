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
