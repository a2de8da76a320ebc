#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// Errors the system raises carry their exact message; the dotted kind names the category in logs.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    virtual const char* Kind() const noexcept { return "Error"; }
};

#define ENGINE_DECLARE_ERROR(Name, Base)                                         \
    class Name : public Base {                                                   \
    public:                                                                      \
        explicit Name(const std::string& message) : Base(message) {}             \
        const char* Kind() const noexcept override { return #Name; }             \
    };

// A call made in a state where it is not allowed.
ENGINE_DECLARE_ERROR(InvalidOperationError, Error)
// An argument with a value the operation refuses.
ENGINE_DECLARE_ERROR(ArgumentError, Error)
// A required argument that is absent (or refers to a destroyed object).
ENGINE_DECLARE_ERROR(NullArgumentError, ArgumentError)
// An argument outside the allowed range.
ENGINE_DECLARE_ERROR(ArgumentRangeError, ArgumentError)
// Dereferencing a handle whose object is gone.
ENGINE_DECLARE_ERROR(NullHandleError, Error)
// An index outside a sequence.
ENGINE_DECLARE_ERROR(IndexError, Error)
// An operation that needs elements met an empty sequence.
ENGINE_DECLARE_ERROR(EmptyError, InvalidOperationError)
// A lookup by key or name that found nothing.
ENGINE_DECLARE_ERROR(NotFoundError, Error)
// Broken authored content (JSON files of the content folder).
ENGINE_DECLARE_ERROR(ContentError, Error)
// The platform refused an operation (files, storage, devices).
ENGINE_DECLARE_ERROR(PlatformError, Error)

}  // namespace Engine
