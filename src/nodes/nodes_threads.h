// The node builder's threads: a small pool, started on first use and kept
// to the end of the process, that runs one job at a time on several
// threads, the caller's among them.
//
// A job's part on a pool thread must not allocate through level/memory.h,
// call ProgError or touch the platform layer: the heap budget, the swapper,
// the fatal-error path and the keyboard belong to the calling thread.
#ifndef ZEL_NODES_THREADS_H
#define ZEL_NODES_THREADS_H

#include <cstdint>

// Threads a build may use: ZEL_THREADS when it is a whole number from 1 up,
// else the processors this process may run on. Read once, on first use.
int BspThreads();
// Sets that number for the rest of the process (tests, benchmarks);
// 0 goes back to ZEL_THREADS or the processors.
void SetBspThreads(int count);
// Whether that number was given (ZEL_THREADS or SetBspThreads) rather than
// taken from the processors.
bool BspThreadsGiven();
// The threads a build of a level of segs segs uses: the number given, or
// else as many as the work pays for (one on small levels, at most four), at
// most BspThreads().
int BspThreadsFor(int32_t segs);

// Runs job(context, k) for k = 0 ... count - 1: part 0 on the calling
// thread, the others on the pool's threads, and returns when every part
// has returned. While the calling thread waits for the others, it calls
// wait_poll(context) (when not null) at least every poll_ms milliseconds.
// The job must not throw out of a part on a pool thread.
void RunBspJob(int count, void (*job)(void *context, int k), void *context, void (*wait_poll)(void *context),
               int poll_ms);
// The same for a job whose part 0 does all that is left when it returns
// (the parts take work from a shared counter): a part whose pool thread has
// not begun it by then is not run, so a thread still waiting for a
// processor does not hold the job up. Returns when the parts begun have
// returned.
void RunBspJobWithHelpers(int count, void (*job)(void *context, int k), void *context, void (*wait_poll)(void *context),
                          int poll_ms);

#endif
