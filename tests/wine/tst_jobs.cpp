/*
 * Tests ChildJob, which places a child process in a job so that the child and any processes it
 * starts end together. Every test uses this same test program, started again with a flag. With
 * "--spawn" it starts a grandchild and writes that grandchild's id to a file. With "--adopt" it
 * makes a job of its own and writes its child's id. The id files live in scratch folders, and each
 * test reads them with wait_for_process_id.
 */
#include "check.h"
#include "helpers.h"

#include "platform/windows/core/jobcore.h"

using namespace velmora::platform::wincore;
using namespace wine_tests;

namespace {

// This is the upper bound for every wait in these tests, both for an id file to appear and for a
// process to end.
constexpr DWORD END_WAIT_MS = 10000;

// A "--spawn" child adopted by job: it starts a grandchild of its own, as a launcher shim
// starts the real FFmpeg. Gives the grandchild's process id, 0 on failure.
DWORD adopt_spawning_child(ChildJob &job, const std::wstring &id_file, PROCESS_INFORMATION *child)
{
    // The child starts suspended, so it is in the job before it can start its grandchild.
    if (!start_self(L"--spawn \"" + id_file + L"\"", CREATE_SUSPENDED, child)) {
        return 0;
    }
    if (!job.adopt(child->hProcess, child->hThread)) {
        return 0;
    }
    // A zero from here means no id arrived within the wait.
    return wait_for_process_id(id_file, END_WAIT_MS);
}

// This closes only the handles. The process is never ended here.
void close_process(PROCESS_INFORMATION &process)
{
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

}  // namespace

// A cancel that terminates the job ends the child with KILLED_EXIT_CODE, and the grandchild ends
// with it.
WINE_TEST(cancelEndsTheGrandchild)
{
    const std::wstring folder = scratch_folder(L"cancel");
    ChildJob job;
    PROCESS_INFORMATION child {};
    const DWORD grandchild = adopt_spawning_child(job, folder + L"\\grandchild.id", &child);
    CHECK(grandchild != 0);
    CHECK(job.joined());
    // Staying alive for 200 ms shows that the later end comes from terminate.
    CHECK(!ends_within(grandchild, 200));
    CHECK(job.terminate());
    CHECK(WaitForSingleObject(child.hProcess, END_WAIT_MS) == WAIT_OBJECT_0);
    DWORD exit_code = 0;
    GetExitCodeProcess(child.hProcess, &exit_code);
    CHECK_EQUAL(exit_code, static_cast<DWORD>(KILLED_EXIT_CODE));
    CHECK(ends_within(grandchild, END_WAIT_MS));
    close_process(child);
}

// Leaving the inner block destroys the job, and that must end both processes.
WINE_TEST(closingTheChildJobEndsItsProcesses)
{
    const std::wstring folder = scratch_folder(L"close");
    PROCESS_INFORMATION child {};
    DWORD grandchild = 0;
    {
        ChildJob job;
        grandchild = adopt_spawning_child(job, folder + L"\\grandchild.id", &child);
        CHECK(grandchild != 0);
    }
    CHECK(WaitForSingleObject(child.hProcess, END_WAIT_MS) == WAIT_OBJECT_0);
    CHECK(ends_within(grandchild, END_WAIT_MS));
    close_process(child);
}

// A program ended outright (a crash, the task manager) closes its job: its children and
// theirs end with it.
WINE_TEST(programEndEndsItsChildren)
{
    const std::wstring folder = scratch_folder(L"program");
    const std::wstring id_file = folder + L"\\child.id";
    PROCESS_INFORMATION program {};
    // A start flag of 0 lets this program run at once.
    CHECK(start_self(L"--adopt \"" + id_file + L"\"", 0, &program));
    const DWORD child = wait_for_process_id(id_file, END_WAIT_MS);
    CHECK(child != 0);
    CHECK(!ends_within(child, 200));
    // Ending the program outright runs none of its cleanup.
    TerminateProcess(program.hProcess, 1);
    CHECK(WaitForSingleObject(program.hProcess, END_WAIT_MS) == WAIT_OBJECT_0);
    // The nonzero test keeps a zero id from being waited on.
    CHECK(child != 0 && ends_within(child, END_WAIT_MS));
    close_process(program);
}

// With nothing adopted, terminate reports failure.
WINE_TEST(unjoinedChildIsLeftToTheCaller)
{
    ChildJob job;
    CHECK(!job.joined());
    CHECK(!job.terminate());
}
