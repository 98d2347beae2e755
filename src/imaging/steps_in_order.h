// A long loop of picture work spread over the cores and taken back in order. Each step is prepared on
// the calling thread, its heavy part (decoding, composing, encoding pictures) runs on another core, and
// the step is finished on the calling thread again, one after another in step order. At most one step
// per core is under way (prepared and not yet finished) at a time, so what the steps hold in memory
// stays bounded. The call returns only once no work of it runs any more, however it ends.
#pragma once

#include <atomic>
#include <functional>

// The part of a step that runs on another core. It touches only what its step handed it; `stopping`
// turns true when the loop stops early, and the work may then end without doing the rest.
using StepWork = std::function<void(const std::atomic<bool>& stopping)>;

struct InOrderSteps {
  // Step i on the calling thread, in order: what to run on another core for it, or an empty function
  // when nothing is (a step that failed already; its finish tells).
  std::function<StepWork(int step)> prepare;
  // Step i on the calling thread, in order, once its work has ended; false stops the loop.
  std::function<bool(int step)> finish;
  // On the calling thread before each step is prepared, while its work is awaited and before it is
  // finished: lets events run; false stops the loop (a cancel).
  std::function<bool()> between;
};

// Runs steps 0..count-1; true when every step was finished and each finish answered true.
// at_once is the most steps under way at once; 0 is one per core.
bool RunStepsInOrder(int count, const InOrderSteps& steps, int at_once = 0);
// How many steps the machine lets be under way at once: one per core.
int StepsAtOnce();
// Runs work(0..count-1) on other cores, one per core at a time, and returns once every one has ended.
// The calling thread only waits, without running events, so a decode of the work that waits for a
// memory budget never holds up the UI thread's own.
void RunSideBySide(int count, const std::function<void(int index)>& work);
