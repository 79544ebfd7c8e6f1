#pragma once

#include <windows.h>

// The job objects that tie every outside program to this one, without Qt.
//
// The program has one job, made on first use, that its children join and that the system
// closes when the program ends, however it ends: with kill-on-close, every child and every
// process a child started then ends with it. Each child also gets a job of its own, nested in
// the program's, that holds the child and whatever it starts (an FFmpeg started through a
// launcher shim): cancelling ends that job, not only the direct child. Both jobs make a
// crashing process end at once instead of waiting in an error-report dialog.
namespace velmora::platform::wincore {

// The exit code of a child ended by terminate(); QProcess reads it as a kill, as after its
// own kill().
constexpr UINT KILLED_EXIT_CODE = 0xf291;

// The program's job, or null when the system cannot make one. Making it also sets this
// process's error mode, which children inherit, so that a child missing a library or a disk
// fails instead of asking in a dialog.
HANDLE program_job();

// One child's job. A child is created suspended (CREATE_SUSPENDED), so that it starts nothing
// before it is inside the job, and handed to adopt(). One object belongs to one thread.
class ChildJob final
{
public:
    ChildJob();
    // Closing the job ends whatever still runs in it.
    ~ChildJob();
    ChildJob(const ChildJob &) = delete;
    ChildJob &operator=(const ChildJob &) = delete;

    // Puts the suspended child into the program's job and then into this one (nested in the
    // program's), and resumes its first thread. The child runs even when it cannot join (a
    // system without nested jobs); joined() then says so. False only when the thread could
    // not be resumed: the child is then ended.
    bool adopt(HANDLE process, HANDLE thread);

    // Whether the last adopted child is inside this job, with everything it starts.
    bool joined() const { return _joined; }

    // Ends every process of the job (the child and what it started) with KILLED_EXIT_CODE.
    // False when no child joined this job; the caller then ends the child itself.
    bool terminate();

private:
    HANDLE _job = nullptr;
    bool _joined = false;
};

}  // namespace velmora::platform::wincore
