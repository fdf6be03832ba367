#pragma once

// Passing a refusal up in one line, where a tool's step may fail and the tool adds nothing to the
// sentence. Each takes a Result: when it failed, the enclosing function returns its error (which
// the function's own Result takes); when it holds a value, TRY_LET moves the value into the
// declaration. The CO_ forms are the same for coroutines, which co_return.
//
//     TRY(requireUnlocked(project, track));
//     TRY_LET(const Track track, Toolbox::resolveTrack(state, reference));
//     CO_TRY_LET(const MediaAsset asset, co_await ClipEdits::mediaOf(state, args));
//
// TRY_LET may also assign to a place that exists (`TRY_LET(slot.time, ...)`). It is several
// statements, so as the body of an `if` or a loop it takes braces. A declaration whose type holds
// a comma takes `auto`; the expression may hold commas.

#include <utility>

#define TRY(...)                                                                                             \
    do {                                                                                                     \
        if (auto tried_ = (__VA_ARGS__); !tried_)                                                            \
            return tried_.error();                                                                           \
    } while (false)

#define CO_TRY(...)                                                                                          \
    do {                                                                                                     \
        if (auto tried_ = (__VA_ARGS__); !tried_)                                                            \
            co_return tried_.error();                                                                        \
    } while (false)

#define TRY_JOIN_(a, b) a##b
#define TRY_JOIN(a, b) TRY_JOIN_(a, b)
#define TRY_RESULT TRY_JOIN(tried_, __LINE__)

#define TRY_LET(declaration, ...)                                                                            \
    auto TRY_RESULT = (__VA_ARGS__);                                                                         \
    if (!TRY_RESULT)                                                                                         \
        return TRY_RESULT.error();                                                                           \
    declaration = std::move(TRY_RESULT).value()

#define CO_TRY_LET(declaration, ...)                                                                         \
    auto TRY_RESULT = (__VA_ARGS__);                                                                         \
    if (!TRY_RESULT)                                                                                         \
        co_return TRY_RESULT.error();                                                                        \
    declaration = std::move(TRY_RESULT).value()
