// Work run off the window's thread, and its calling off when no one waits for it any more.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

// The state of one piece of work on a thread of its own.
struct BackgroundWork {
  std::atomic<bool> finished{false};
  std::atomic<bool> called_off{false};
};

// Starts `work` on a thread of its own; its state, which the thread shares.
std::shared_ptr<BackgroundWork> StartBackgroundWork(std::function<void()> work);

// True on the thread of a work that has been called off: long work stops at its next page, its
// result unused.
bool WorkCalledOff();

// Calls the work off and waits until it has stopped, at most about two seconds (work that waits
// on the outside world, such as a print service, is then left to end on its own).
void CallOffAndWait(BackgroundWork& work);
