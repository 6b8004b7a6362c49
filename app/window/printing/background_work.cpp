// Background work: a thread of its own, which learns through its state that it was called off.
#include "app/window/printing/background_work.h"

#include <chrono>
#include <thread>

namespace {

thread_local const BackgroundWork* this_work = nullptr;

}  // namespace

std::shared_ptr<BackgroundWork> StartBackgroundWork(std::function<void()> work) {
  auto state = std::make_shared<BackgroundWork>();
  std::thread([state, work = std::move(work)] {
    this_work = state.get();
    work();
    this_work = nullptr;
    state->finished = true;
  }).detach();
  return state;
}

bool WorkCalledOff() {
  return this_work != nullptr && this_work->called_off;
}

void CallOffAndWait(BackgroundWork& work) {
  work.called_off = true;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!work.finished && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}
