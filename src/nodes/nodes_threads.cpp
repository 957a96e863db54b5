#include "nodes/nodes_threads.h"

#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/termsignals.h"

namespace {

// More would only queue on the processors there are.
constexpr int kMaxThreads = 256;

int ProcessorCount() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
  unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? (int)n : 1;
}

bool threads_given = false;

int ThreadsFromEnvironment() {
  const char *text = getenv("ZEL_THREADS");
  threads_given = false;
  if (text && *text) {
    char *end = nullptr;
    long n = strtol(text, &end, 10);
    if (*end == '\0' && n >= 1) {
      threads_given = true;
      return n > kMaxThreads ? kMaxThreads : (int)n;
    }
  }
  int n = ProcessorCount();
  return n > kMaxThreads ? kMaxThreads : n;
}

int thread_count = 0;  // 0: not read yet

// A thread pays for itself on a level of this many segs: below, waking it and
// sharing the work costs more than it saves (measured on Freedoom's levels).
constexpr int32_t kSegsPerThread = 2500;
// Beyond this many the shared steps near the root leave the others waiting,
// and on a busy machine each one more loses time (a 30,000-seg level: 1.44
// times faster on four than on one at a load of 100, slower on eleven).
constexpr int kMostChosenThreads = 4;

// How long a thread that has finished its part keeps looking for the next
// job before it sleeps: the choices of a build follow one another within
// microseconds, and waking a sleeping thread can take far longer.
constexpr auto kSpin = std::chrono::microseconds(100);

// Spins until ready() or the spin time has passed; whether ready() held.
template <typename Ready>
bool SpinFor(Ready ready) {
  auto until = std::chrono::steady_clock::now() + kSpin;
  for (;;) {
    for (int i = 0; i < 64; i++) {
      if (ready()) return true;
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    }
    if (std::chrono::steady_clock::now() >= until) return ready();
  }
}

// The state of a job whose helpers may stay out: the job's generation in
// the high half, whether it is closed, and how many helpers are in it.
constexpr uint64_t kClosed = 1ull << 31;
constexpr uint64_t kInside = kClosed - 1;
inline uint64_t JobTag(unsigned long generation) { return (uint64_t)(uint32_t)generation << 32; }

class Pool {
 public:
  void Run(int count, void (*job)(void *, int), void *context, void (*wait_poll)(void *), int poll_ms,
           bool helpers_optional) {
    while ((int)threads_.size() < count - 1) {
      int k = (int)threads_.size() + 1;
      // Helpers never take a stop signal: its handler removes the files the
      // main thread is writing, which must not go on writing meanwhile.
      I_TerminationSignalsHeld held;
      threads_.emplace_back([this, k] { Serve(k); });
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = job;
      context_ = context;
      parts_ = count;
      optional_ = helpers_optional;
      pending_.store(count - 1, std::memory_order_relaxed);
      state_.store(JobTag(generation_.load(std::memory_order_relaxed) + 1), std::memory_order_relaxed);
      generation_.fetch_add(1, std::memory_order_release);
    }
    start_.notify_all();
    job(context, 0);
    std::function<bool()> done;
    if (helpers_optional) {
      // Helpers not in the job by now stay out of it: on a busy machine a
      // thread may wait long for a processor, and the job needs it no more.
      state_.fetch_or(kClosed, std::memory_order_acq_rel);
      done = [this] { return (state_.load(std::memory_order_acquire) & kInside) == 0; };
    } else {
      done = [this] { return pending_.load(std::memory_order_acquire) == 0; };
    }
    if (SpinFor(done)) return;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!done()) {
      if (!wait_poll) {
        done_.wait(lock, done);
        break;
      }
      if (done_.wait_for(lock, std::chrono::milliseconds(poll_ms), done)) break;
      lock.unlock();
      wait_poll(context);
      lock.lock();
    }
  }

 private:
  void Serve(int k) {
    unsigned long seen = 0;
    for (;;) {
      auto fresh = [&] { return generation_.load(std::memory_order_acquire) != seen; };
      if (!SpinFor(fresh)) {
        std::unique_lock<std::mutex> lock(mutex_);
        start_.wait(lock, fresh);
      }
      void (*job)(void *, int);
      void *context;
      int parts;
      bool optional;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        seen = generation_.load(std::memory_order_relaxed);
        job = job_;
        context = context_;
        parts = parts_;
        optional = optional_;
      }
      if (k >= parts) continue;
      if (optional) {
        if (!Enter(seen)) continue;
        job(context, k);
        uint64_t left = state_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if ((left & kInside) == 0 && (left & kClosed)) {
          std::lock_guard<std::mutex> lock(mutex_);
          done_.notify_one();
        }
        continue;
      }
      job(context, k);
      if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        std::lock_guard<std::mutex> lock(mutex_);
        done_.notify_one();
      }
    }
  }

  // Joins the job of that generation unless it is closed or past.
  bool Enter(unsigned long generation) {
    uint64_t s = state_.load(std::memory_order_acquire);
    for (;;) {
      if ((s & ~(kClosed | kInside)) != JobTag(generation) || (s & kClosed)) return false;
      if (state_.compare_exchange_weak(s, s + 1, std::memory_order_acq_rel, std::memory_order_acquire)) return true;
    }
  }

  std::mutex mutex_;
  std::condition_variable start_, done_;
  std::vector<std::thread> threads_;
  // Set under mutex_ before generation_ moves on.
  void (*job_)(void *, int) = nullptr;
  void *context_ = nullptr;
  int parts_ = 0;
  bool optional_ = false;
  std::atomic<int> pending_{0};
  std::atomic<uint64_t> state_{0};
  std::atomic<unsigned long> generation_{0};
};

// Never destroyed: a fatal error ends the program through exit() on the
// calling thread, and the pool's threads, idle by then, must not be joined
// or torn down under it.
Pool &ThePool() {
  static Pool *pool = new Pool;
  return *pool;
}

}  // namespace

int BspThreads() {
  if (thread_count == 0) thread_count = ThreadsFromEnvironment();
  return thread_count;
}

void SetBspThreads(int count) {
  thread_count = count <= 0 ? 0 : count > kMaxThreads ? kMaxThreads : count;
  threads_given = thread_count > 0;
}

bool BspThreadsGiven() {
  BspThreads();
  return threads_given;
}

int BspThreadsFor(int32_t segs) {
  int threads = BspThreads();
  if (threads_given) return threads;
  int wanted = (int)(segs / kSegsPerThread);
  if (wanted < 1) wanted = 1;
  if (wanted > kMostChosenThreads) wanted = kMostChosenThreads;
  return wanted < threads ? wanted : threads;
}

void RunBspJob(int count, void (*job)(void *context, int k), void *context, void (*wait_poll)(void *context),
               int poll_ms) {
  if (count <= 1) {
    job(context, 0);
    return;
  }
  ThePool().Run(count, job, context, wait_poll, poll_ms, false);
}

void RunBspJobWithHelpers(int count, void (*job)(void *context, int k), void *context, void (*wait_poll)(void *context),
                          int poll_ms) {
  if (count <= 1) {
    job(context, 0);
    return;
  }
  ThePool().Run(count, job, context, wait_poll, poll_ms, true);
}
