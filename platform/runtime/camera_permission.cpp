/*
 * Holds one process-wide permission state and the prepared answer to requests. Every access takes
 * the same mutex, so the flag and the answer are read and changed together.
 */
#include "platform/runtime/camera_permission.h"

#include <mutex>

namespace plat {
namespace {

struct State {
  std::mutex lock;
  bool isGranted = true;
  std::optional<bool> answer = true;
};

State& Current() {
  // Created on first use, an initialisation the language makes thread-safe.
  static State state;
  return state;
}

}  // namespace

bool CameraPermission::IsGranted() {
  std::lock_guard guard(Current().lock);
  return Current().isGranted;
}

void CameraPermission::Request() {
  std::lock_guard guard(Current().lock);
  // A granted permission survives a request even when the prepared answer is false.
  if (Current().isGranted) return;
  if (Current().answer) Current().isGranted = *Current().answer;
}

void CameraPermission::Set(bool isGranted) {
  std::lock_guard guard(Current().lock);
  Current().isGranted = isGranted;
}

void CameraPermission::SetAnswer(std::optional<bool> answer) {
  std::lock_guard guard(Current().lock);
  Current().answer = answer;
}

void CameraPermission::Reset() {
  std::lock_guard guard(Current().lock);
  Current().isGranted = true;
  Current().answer = true;
}

}  // namespace plat
