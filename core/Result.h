#pragma once
// The outcome of a core operation that can fail: a value, or an error with the system's
// description. Core functions return this instead of throwing across layers; dropping one
// unread is a warning (an error in the test build), so no failure goes unnoticed.

#include <string>
#include <system_error>
#include <utility>
#include <variant>

namespace selvio {

struct Error {
    std::error_code code;  // empty for failures the program detects itself
    std::string message;   // the text shown after a fixed prefix such as "Errore!! "

    static Error fromErrno(int errnum);
    static Error withMessage(std::string text) { return Error{{}, std::move(text)}; }
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Error error) : m_state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<T>(m_state); }
    const T& value() const& { return std::get<T>(m_state); }
    T&& value() && { return std::get<T>(std::move(m_state)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Error& error() const { return std::get<Error>(m_state); }

private:
    std::variant<T, Error> m_state;
};

// For operations that produce nothing but can fail.
struct Done {};
using Status = Result<Done>;

}  // namespace selvio
