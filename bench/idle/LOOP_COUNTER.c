/* Counts the loop passes of an unmodified game binary, preloaded with LD_PRELOAD: every drain of
 * the window queue (an SDL_PollEvent answering 0: one per update) and every presented frame
 * (SDL_GL_SwapWindow: one per render). Once a second it appends "seconds updates renders" (totals
 * since start) to the file named by MAHJONG_LOOP_COUNTS; without it, it counts nothing. When
 * MAHJONG_FIRST_FRAME names a file, the wall-clock time (seconds since the epoch) at which the
 * first frame was presented is written there. Each line also holds how many drains came more than
 * 1 ms away from 1/120 s after the one before, and the largest such distance (seconds). */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static unsigned long long drains = 0;
static unsigned long long frames = 0;
static double started = -1.0;
static double written = 0.0;
/* Spacing of consecutive drains: the largest distance from 1/120 s and how many were more than 1 ms off. */
static double lastDrain = -1.0;
static double worstOffset = 0.0;
static unsigned long long offByAMillisecond = 0;

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static void record(void) {
  const char* path = getenv("MAHJONG_LOOP_COUNTS");
  if (!path) return;
  const double t = now();
  if (started < 0.0) started = written = t;
  if (t - written < 1.0) return;
  written = t;
  FILE* file = fopen(path, "a");
  if (!file) return;
  fprintf(file, "%.6f %llu %llu %llu %.6f\n", t - started, drains, frames, offByAMillisecond, worstOffset);
  fclose(file);
}

int SDL_PollEvent(SDL_Event* event) {
  static int (*next)(SDL_Event*) = NULL;
  if (!next) next = (int (*)(SDL_Event*))dlsym(RTLD_NEXT, "SDL_PollEvent");
  const int result = next(event);
  if (!result) {
    const double t = now();
    if (lastDrain >= 0.0) {
      const double offset = fabs((t - lastDrain) - 1.0 / 120.0);
      if (offset > worstOffset) worstOffset = offset;
      if (offset > 0.001) ++offByAMillisecond;
    }
    lastDrain = t;
    ++drains;
    record();
  }
  return result;
}

void SDL_GL_SwapWindow(SDL_Window* window) {
  static void (*next)(SDL_Window*) = NULL;
  if (!next) next = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  next(window);
  if (frames == 0) {
    const char* path = getenv("MAHJONG_FIRST_FRAME");
    FILE* file = path ? fopen(path, "w") : NULL;
    if (file) {
      struct timespec t;
      clock_gettime(CLOCK_REALTIME, &t);
      fprintf(file, "%ld.%09ld\n", (long)t.tv_sec, (long)t.tv_nsec);
      fclose(file);
    }
  }
  ++frames;
  record();
}
