/* A frame meter for programs that draw through SDL, loaded with LD_PRELOAD: it times every
 * SDL_GL_SwapWindow from the outside, without the program's knowledge, and on exit writes one JSON line
 * to FRAME_METER_OUT (standard error when unset):
 *
 *   {"frames": N, "first_frame_ms": F, "frame_ms": M, "frame_p99_ms": P, "peak_mb": R}
 *
 * first_frame_ms counts from FRAME_METER_T0 (wall-clock nanoseconds, as `date +%s%N` prints them, taken
 * just before the program was started) to the end of the first swap; frame_ms is the median time between
 * the ends of two swaps, over the frames after FRAME_METER_SKIP (default 60) have gone; peak_mb is the
 * process's peak resident memory. With FRAME_METER_FRAMES the program is ended once that many frames have
 * been timed.
 *
 *   cc -O2 -shared -fPIC -o frame_meter.so frame_meter.c -ldl
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>

enum { kMaxFrames = 100000 };

static double intervals[kMaxFrames];
static long counted, swaps;
static double lastSwap, firstFrameMs = -1;
static long skip = 60, stopAfter;
static int reported;

static double Now(clockid_t clock) {
  struct timespec t;
  clock_gettime(clock, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static int Ascending(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

static void Report(void) {
  if (reported) return;
  reported = 1;
  double median = 0, p99 = 0;
  if (counted > 0) {
    qsort(intervals, (size_t)counted, sizeof(double), Ascending);
    median = intervals[counted / 2];
    long at = (long)(0.99 * (double)counted);
    p99 = intervals[at < counted ? at : counted - 1];
  }
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  const char* path = getenv("FRAME_METER_OUT");
  FILE* out = path && *path ? fopen(path, "a") : stderr;
  if (!out) return;
  fprintf(out, "{\"frames\": %ld, \"first_frame_ms\": %.1f, \"frame_ms\": %.2f, \"frame_p99_ms\": %.2f, "
          "\"peak_mb\": %.1f}\n", counted, firstFrameMs, median, p99, (double)usage.ru_maxrss / 1024.0);
  if (out != stderr) fclose(out);
}

__attribute__((constructor)) static void Start(void) {
  const char* s = getenv("FRAME_METER_SKIP");
  if (s) skip = atol(s);
  const char* n = getenv("FRAME_METER_FRAMES");
  if (n) stopAfter = atol(n);
  atexit(Report);
}

void SDL_GL_SwapWindow(void* window) {
  static void (*real)(void*);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  if (real) real(window);
  double now = Now(CLOCK_MONOTONIC);
  if (swaps++ == 0) {
    const char* t0 = getenv("FRAME_METER_T0");
    if (t0) firstFrameMs = Now(CLOCK_REALTIME) - (double)strtoll(t0, NULL, 10) / 1e6;
  } else if (swaps > skip && counted < kMaxFrames) {
    intervals[counted++] = now - lastSwap;
  }
  lastSwap = now;
  if (stopAfter > 0 && counted >= stopAfter) {
    Report();
    _Exit(0);
  }
}
