#pragma once

#include <utility>

// Holds one reference to a COM object and releases it when it goes out of scope.
template <typename Interface> class ComRef {
public:
    ComRef() = default;
    // Takes over a reference the caller holds (as a new object's first, or one a function handed out).
    explicit ComRef(Interface* adopted) : object_(adopted) {}
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ComRef(ComRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ComRef& operator=(ComRef&& other) noexcept {
        if (this != &other) {
            Reset(std::exchange(other.object_, nullptr));
        }
        return *this;
    }
    ~ComRef() { Reset(); }

    // Another reference to the same object.
    ComRef Another() const {
        if (object_ != nullptr) {
            object_->AddRef();
        }
        return ComRef(object_);
    }

    Interface* Get() const { return object_; }
    Interface* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // Where a function that hands out a reference writes it; whatever was held is released first.
    Interface** Receive() {
        Reset();
        return &object_;
    }
    void Reset(Interface* adopted = nullptr) {
        if (object_ != nullptr) {
            object_->Release();
        }
        object_ = adopted;
    }

private:
    Interface* object_ = nullptr;
};
