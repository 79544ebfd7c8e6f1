#include "platform/windows/core/jobcore.h"

namespace velmora::platform::wincore {

namespace {

HANDLE make_job()
{
    const HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job == nullptr) {
        return nullptr;
    }
    // A process of the job that raises an exception nobody handles ends at once (the system
    // calls SetErrorMode with SEM_NOGPFAULTERRORBOX for it), so a crashing FFmpeg never leaves
    // its row running behind a dialog.
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits {};
    limits.BasicLimitInformation.LimitFlags =
        JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
    if (SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) == FALSE) {
        CloseHandle(job);
        return nullptr;
    }
    return job;
}

}  // namespace

HANDLE program_job()
{
    static const HANDLE job = [] {
        // Inherited by every child: no "insert a disk" and no missing-file boxes from the system.
        SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
        return make_job();
    }();
    return job;
}

ChildJob::ChildJob()
    : _job(make_job())
{
}

ChildJob::~ChildJob()
{
    if (_job != nullptr) {
        CloseHandle(_job);
    }
}

bool ChildJob::adopt(HANDLE process, HANDLE thread)
{
    // The program's job first: a process already in a job may only join an empty job, which
    // then nests inside the first.
    const HANDLE outer = program_job();
    if (outer != nullptr) {
        AssignProcessToJobObject(outer, process);
    }
    _joined = _job != nullptr && AssignProcessToJobObject(_job, process) != FALSE;
    if (ResumeThread(thread) == static_cast<DWORD>(-1)) {
        TerminateProcess(process, KILLED_EXIT_CODE);
        return false;
    }
    return true;
}

bool ChildJob::terminate()
{
    return _joined && TerminateJobObject(_job, KILLED_EXIT_CODE) != FALSE;
}

}  // namespace velmora::platform::wincore
