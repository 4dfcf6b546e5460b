#pragma once

#include <string>

// Errors of named classes. Each carries the message text the user is shown and its class's name, which a program
// may show too (when an error ends it, say). A program declares the classes of its own errors with
// DECLARE_EXCEPTION_CLASS, as this file declares those that the platform's code raises.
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

DECLARE_EXCEPTION_CLASS(ERegistryException, Exception)
DECLARE_EXCEPTION_CLASS(EOSError, Exception)
