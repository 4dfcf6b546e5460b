#pragma once

#include <windows.h>

#include <utility>

// A slim reader/writer lock held for a scope: by one writer alone, or shared by readers.
class ExclusiveLock {
public:
    explicit ExclusiveLock(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;
    ~ExclusiveLock() { ReleaseSRWLockExclusive(&lock_); }

private:
    SRWLOCK& lock_;
};

class SharedLock {
public:
    explicit SharedLock(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockShared(&lock_); }
    SharedLock(const SharedLock&) = delete;
    SharedLock& operator=(const SharedLock&) = delete;
    ~SharedLock() { ReleaseSRWLockShared(&lock_); }

private:
    SRWLOCK& lock_;
};

// A value one thread publishes and any thread reads: a reader gets a copy of the value as it was last published,
// whole, never half of an old one and half of a new. Neither side waits for more than the other's copy.
template <typename Value> class Published {
public:
    void Publish(Value value) {
        const ExclusiveLock held(lock_);
        value_ = std::move(value);
    }
    Value Read() const {
        const SharedLock held(lock_);
        return value_;
    }

private:
    mutable SRWLOCK lock_ = SRWLOCK_INIT;
    Value value_{};
};
