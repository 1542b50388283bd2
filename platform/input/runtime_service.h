#pragma once
// RuntimeService: finds or makes the one instance of a platform service for the current
// runtime, run by a frame system at a given phase. Depends on the runtime and the log.
//
// The frame system owns the service, so the service ends with its runtime; a new runtime gets
// a new service. T needs a constructor taking Runtime& and a RunFrame() method.

#include <map>
#include <memory>
#include <string>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace plat {

template <class T>
T* RuntimeService(const char* what, FramePhase phase) {
  if (!Runtime::HasCurrent()) {
    Log::Error(std::string(what) + ": there is no runtime");
    return nullptr;
  }
  static std::map<Runtime*, std::weak_ptr<T>> byRuntime;
  std::erase_if(byRuntime, [](auto& entry) { return entry.second.expired(); });
  Runtime& rt = Runtime::Current();
  if (auto found = byRuntime[&rt].lock()) return found.get();
  auto service = std::make_shared<T>(rt);
  byRuntime[&rt] = service;
  rt.AddSystem(phase, [service] { service->RunFrame(); });
  return service.get();
}

}  // namespace plat
