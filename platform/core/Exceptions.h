#pragma once

#include <string>

// The clock's errors, each of a named class. Each carries the message text the user sees in the error box and the
// class name shown when an error ends start-up.
class Exception {
public:
    explicit Exception(std::wstring message) : message_(std::move(message)) {}
    virtual ~Exception() = default;
    const std::wstring& Message() const { return message_; }
    virtual const wchar_t* ClassName() const { return L"Exception"; }

private:
    std::wstring message_;
};

#define DECLARE_EXCEPTION_CLASS(Name, Base)                                                                            \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        using Base::Base;                                                                                              \
        const wchar_t* ClassName() const override { return L## #Name; }                                                \
    };

DECLARE_EXCEPTION_CLASS(EMCIDeviceError, Exception)
DECLARE_EXCEPTION_CLASS(EIniFileException, Exception)
DECLARE_EXCEPTION_CLASS(ERegistryException, Exception)
DECLARE_EXCEPTION_CLASS(EOSError, Exception)

#undef DECLARE_EXCEPTION_CLASS
