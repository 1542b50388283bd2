/*
 * Simulates the start of the services with an operation that the runtime polls to completion. The
 * outcome is fixed when InitializeAsync is called, but IsInitialized reflects it only once the
 * operation completes.
 */
#include "platform/runtime/online_services.h"

#include "platform/runtime/runtime.h"

namespace plat {
namespace {
std::string g_nextFailure;
std::string g_environment;
bool g_initialized = false;
}  // namespace

void OnlineServices::InitOperation::Poll() {
  // With _frames at 2, the first poll leaves 1 and returns; the second reaches 0 and completes.
  if (IsDone() || --_frames > 0) return;
  g_initialized = _error.empty();
  Complete();
}

std::shared_ptr<OnlineServices::InitOperation> OnlineServices::InitializeAsync(const std::string& environment) {
  auto op = std::make_shared<InitOperation>();
  op->_error = std::move(g_nextFailure);
  // A queued failure applies to one start only.
  g_nextFailure.clear();
  g_environment = environment;
  if (environment.empty()) op->_error = "environment name is empty";
  Runtime::Current().Track(op);
  return op;
}

void OnlineServices::SetNextFailure(std::string message) { g_nextFailure = std::move(message); }
bool OnlineServices::IsInitialized() { return g_initialized; }
const std::string& OnlineServices::Environment() { return g_environment; }

}  // namespace plat
