#pragma once
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Engine/Log/Log.h"

namespace Engine {

namespace Log {
// Logs the exception in flight (call from inside a catch block) under the context: a standard
// exception with its kind and message, anything else as a non-standard exception.
void CurrentException(std::string_view context) noexcept;
// Logs a stored exception the same way; does nothing for an empty pointer.
void StoredException(std::string_view context, const std::exception_ptr& error) noexcept;
}  // namespace Log

// The one boundary where user code meets the frame loop: runs `fn`, and when anything escapes
// it, logs it under `context` and carries on. `context` is a string or, when building the text
// costs something, a callable returning it; it is only evaluated on failure.
// Returns true when `fn` returned normally.
template <class Context, class Fn>
bool Guarded(Context&& context, Fn&& fn) noexcept {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        if constexpr (std::is_invocable_v<Context&>) {
            std::string text;
            try {
                text = context();
            } catch (...) {
                text = "(context unavailable)";
            }
            Log::CurrentException(text);
        } else {
            Log::CurrentException(std::string_view(context));
        }
        return false;
    }
}

}  // namespace Engine
