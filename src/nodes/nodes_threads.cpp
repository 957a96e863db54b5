#include "nodes/nodes_threads.h"

#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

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

int ThreadsFromEnvironment() {
  const char *text = getenv("ZEL_THREADS");
  if (text && *text) {
    char *end = nullptr;
    long n = strtol(text, &end, 10);
    if (*end == '\0' && n >= 1) return n > kMaxThreads ? kMaxThreads : (int)n;
  }
  int n = ProcessorCount();
  return n > kMaxThreads ? kMaxThreads : n;
}

int thread_count = 0;  // 0: not read yet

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

class Pool {
 public:
  void Run(int count, void (*job)(void *, int), void *context, void (*wait_poll)(void *), int poll_ms) {
    while ((int)threads_.size() < count - 1) {
      int k = (int)threads_.size() + 1;
      threads_.emplace_back([this, k] { Serve(k); });
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = job;
      context_ = context;
      parts_ = count;
      pending_.store(count - 1, std::memory_order_relaxed);
      generation_.fetch_add(1, std::memory_order_release);
    }
    start_.notify_all();
    job(context, 0);
    auto done = [this] { return pending_.load(std::memory_order_acquire) == 0; };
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
      {
        std::lock_guard<std::mutex> lock(mutex_);
        seen = generation_.load(std::memory_order_relaxed);
        job = job_;
        context = context_;
        parts = parts_;
      }
      if (k >= parts) continue;
      job(context, k);
      if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        std::lock_guard<std::mutex> lock(mutex_);
        done_.notify_one();
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable start_, done_;
  std::vector<std::thread> threads_;
  // Set under mutex_ before generation_ moves on.
  void (*job_)(void *, int) = nullptr;
  void *context_ = nullptr;
  int parts_ = 0;
  std::atomic<int> pending_{0};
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
}

void RunBspJob(int count, void (*job)(void *context, int k), void *context, void (*wait_poll)(void *context),
               int poll_ms) {
  if (count <= 1) {
    job(context, 0);
    return;
  }
  ThePool().Run(count, job, context, wait_poll, poll_ms);
}
