/*
 * A self-registering test runner. WINE_TEST defines a static function and a static Registration
 * object, whose constructor appends the function to registry() before wmain walks the list. The
 * CHECK macros test a condition and, when it fails, pass file, line and a message to
 * record_failure. The test keeps running, so one test can report several failures.
 */
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// A small test runner for the Win32 cores under Wine: no Qt exists there. Each test is a
// named function; CHECK records a failure with its line and goes on.
namespace wine_tests {

struct Test
{
    // This is a stored pointer. WINE_TEST passes the function name's string literal, which lives
    // for the whole program.
    const char *name;
    std::function<void()> body;
};

std::vector<Test> &registry();
void record_failure(const char *file, int line, const std::string &what);

struct Registration
{
    // This runs during static initialization. Tests in one file are listed in declaration order;
    // the order between files is unspecified.
    Registration(const char *name, std::function<void()> body) { registry().push_back({name, std::move(body)}); }
};

// Text for a failure message.
std::string narrow(const std::wstring &text);

}  // namespace wine_tests

// The macro ends at the start of a definition, so a braced body must follow it. The name must be
// unique in its file because it also names the registration object.
#define WINE_TEST(name)                                                                                                \
    static void name();                                                                                                \
    static const wine_tests::Registration name##_registration(#name, &name);                                           \
    static void name()

// The do/while(false) wrapper makes each macro a single statement, so it works after an unbraced
// if.
#define CHECK(condition)                                                                                               \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            wine_tests::record_failure(__FILE__, __LINE__, #condition);                                                \
        }                                                                                                              \
    } while (false)

// Each argument is evaluated once. The message calls std::to_string on the actual value, so that
// value must be a type it accepts, such as an integer.
#define CHECK_EQUAL(actual, expected)                                                                                  \
    do {                                                                                                               \
        const auto actual_value = (actual);                                                                            \
        const auto expected_value = (expected);                                                                        \
        if (!(actual_value == expected_value)) {                                                                       \
            wine_tests::record_failure(__FILE__, __LINE__,                                                             \
                                       std::string(#actual " == " #expected ", got ") + std::to_string(actual_value)); \
        }                                                                                                              \
    } while (false)

// Both sides become std::wstring, so they compare by content; the message shows them narrowed to
// UTF-8.
#define CHECK_TEXT(actual, expected)                                                                                   \
    do {                                                                                                               \
        const std::wstring actual_text = (actual);                                                                     \
        const std::wstring expected_text = (expected);                                                                 \
        if (actual_text != expected_text) {                                                                            \
            wine_tests::record_failure(__FILE__, __LINE__,                                                             \
                                       std::string(#actual ": got \"") + wine_tests::narrow(actual_text)               \
                                           + "\", expected \"" + wine_tests::narrow(expected_text) + "\"");            \
        }                                                                                                              \
    } while (false)
