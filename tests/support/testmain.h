#pragma once

#include <QtTest/QtTest>

// Every test folder builds one executable (tests/app gives tests_app) holding all of its Qt Test
// classes. Its first argument names the class to run by its file (tst_filelist); the rest go to
// Qt Test as they would to a program of that name:
//     tests_app tst_filelist removesRow
// Each tst_*.cpp ends with the one of these named like the QTEST_*MAIN macro it would otherwise
// use; it sets up the application exactly as that macro does, initMain() included. Only the
// chosen class's initMain() and application run, so one class's environment never reaches
// another's; file-scope objects of every class are still built, so keep them free of effects.
// clang-format off
#define VELMORA_TEST_MAIN(TestObject)                                                                                  \
    static int velmora_run_##TestObject(int argc, char *argv[])                                                        \
    {                                                                                                                  \
        QTEST_MAIN_IMPL(TestObject)                                                                                    \
    }                                                                                                                  \
    VELMORA_REGISTER_TEST(TestObject)
// clang-format on

#define VELMORA_TEST_GUILESS_MAIN(TestObject)                                                                          \
    static int velmora_run_##TestObject(int argc, char *argv[])                                                        \
    {                                                                                                                  \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                             \
        QCoreApplication app(argc, argv);                                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }                                                                                                                  \
    VELMORA_REGISTER_TEST(TestObject)

#define VELMORA_TEST_APPLESS_MAIN(TestObject)                                                                          \
    static int velmora_run_##TestObject(int argc, char *argv[])                                                        \
    {                                                                                                                  \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }                                                                                                                  \
    VELMORA_REGISTER_TEST(TestObject)

#define VELMORA_REGISTER_TEST(TestObject)                                                                              \
    static const velmora::testing::TestRegistration velmora_registration_##TestObject(__FILE__,                        \
                                                                                      velmora_run_##TestObject);

namespace velmora::testing {

// Runs one test class to its end as a program's main() would, and returns the exit code.
using TestRunner = int (*)(int argc, char *argv[]);

// Enters a test class into its executable's list under its file's base name (tst_filelist),
// during static initialisation; the shared main() (testmain.cpp) picks from that list.
class TestRegistration final
{
public:
    TestRegistration(const char *source_file, TestRunner runner);
};

}  // namespace velmora::testing
