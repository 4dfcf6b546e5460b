// The errors GCC's C++ library raises from inside its own code (a string grown past its largest size, an index out of
// range, memory that cannot be had), each thrown here as that library throws it, with the same text.
//
// The library's own thrower of these, one object, throws its logic and runtime errors with messages kept in strings of
// its older kind (copy-on-write), and with them links in that whole string class and what it needs (a random device
// among them): about 30 KB, which is more than a third of the clock's own code. An error of the library's is a fault of
// the clock's that the error box reports by its text (what()), and nothing catches one by its class; so each is thrown
// here as a class of its own that keeps its text whole, and the library's are thrown as they are where they need no
// string.
#include <cstdarg>
#include <cstddef>
#include <exception>
#include <new>
#include <typeinfo>

#if defined(__GLIBCXX__)

namespace __gnu_cxx {
int __snprintf_lite(char* buffer, std::size_t size, const char* format, std::va_list arguments);
} // namespace __gnu_cxx

namespace {

// A library's error, with its text: a copy of it, as long as a message of the library's is.
class LibraryError : public std::exception {
public:
    explicit LibraryError(const char* text) {
        std::size_t length = 0;
        for (; text[length] != '\0' && length + 1 < sizeof text_; ++length) {
            text_[length] = text[length];
        }
        text_[length] = '\0';
    }
    const char* what() const noexcept override { return text_; }

private:
    char text_[512];
};

} // namespace

namespace std {

void __throw_bad_exception() {
    throw bad_exception();
}
void __throw_bad_alloc() {
    throw bad_alloc();
}
void __throw_bad_array_new_length() {
    throw bad_array_new_length();
}
void __throw_bad_cast() {
    throw bad_cast();
}
void __throw_bad_typeid() {
    throw bad_typeid();
}
void __throw_logic_error(const char* text) {
    throw LibraryError(text);
}
void __throw_domain_error(const char* text) {
    throw LibraryError(text);
}
void __throw_invalid_argument(const char* text) {
    throw LibraryError(text);
}
void __throw_length_error(const char* text) {
    throw LibraryError(text);
}
void __throw_out_of_range(const char* text) {
    throw LibraryError(text);
}
void __throw_runtime_error(const char* text) {
    throw LibraryError(text);
}
void __throw_range_error(const char* text) {
    throw LibraryError(text);
}
void __throw_overflow_error(const char* text) {
    throw LibraryError(text);
}
void __throw_underflow_error(const char* text) {
    throw LibraryError(text);
}
// As the library writes it: the format's numbers filled in ("which is 7"), in room for the format and 512 more.
void __throw_out_of_range_fmt(const char* format, ...) {
    std::size_t length = 0;
    while (format[length] != '\0') {
        ++length;
    }
    const std::size_t size = length + 512;
    char* const text = static_cast<char*>(__builtin_alloca(size));
    std::va_list arguments;
    va_start(arguments, format);
    __gnu_cxx::__snprintf_lite(text, size, format, arguments);
    va_end(arguments);
    throw LibraryError(text);
}

} // namespace std

#endif
