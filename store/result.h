#pragma once

#include <cassert>
#include <optional>
#include <string_view>
#include <utility>

namespace store {

// Failures a user can meet. store and the subsystems pass them up unchanged; only the dialog
// turns one into a message.
enum class [[nodiscard]] Err { Ok, NotFound, ReadFailed, WriteFailed, Corrupt, Full };

// For test output and assertions, never for the user.
constexpr std::string_view errName(Err err)
{
    switch (err) {
    case Err::Ok: return "Ok";
    case Err::NotFound: return "NotFound";
    case Err::ReadFailed: return "ReadFailed";
    case Err::WriteFailed: return "WriteFailed";
    case Err::Corrupt: return "Corrupt";
    case Err::Full: return "Full";
    }
    return "?";
}

// A value or an Err. Asking an error result for its value is a programming error.
template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Err err) : m_err(err) { assert(err != Err::Ok); }

    bool ok() const { return m_err == Err::Ok; }
    Err error() const { return m_err; }

    const T& value() const& { assert(ok()); return *m_value; }
    T& value() & { assert(ok()); return *m_value; }
    T value() && { assert(ok()); return std::move(*m_value); }

    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

private:
    std::optional<T> m_value;
    Err m_err = Err::Ok;
};

}  // namespace store
