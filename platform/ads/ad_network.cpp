/*
 * Keeps one ad network per runtime, built by the installed factory on first request and then
 * driven by that runtime's poll phase.
 */
#include "platform/ads/ad_network.h"

#include <map>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace plat {

namespace {

AdNetworks::Factory& FactoryValue() {
  static AdNetworks::Factory factory;
  return factory;
}

}  // namespace

std::string AdInfo::ToString() const {
  return "{adUnitId: " + adUnitId + ", format: " + format + ", adId: " + adId + "}";
}

std::string AdError::ToString() const { return "{code: " + std::to_string(code) + ", message: " + message + "}"; }

std::shared_ptr<AdNetwork> AdNetworks::Shared() {
  if (!FactoryValue() || !Runtime::HasCurrent()) return nullptr;
  // The frame system holds the only owning pointer: the network goes with its runtime.
  static std::map<Runtime*, std::weak_ptr<AdNetwork>> byRuntime;
  // Clearing dead entries stops the map growing with each finished runtime. A new runtime at a
  // reused address finds no live network and gets its own.
  std::erase_if(byRuntime, [](auto& entry) { return entry.second.expired(); });
  Runtime& rt = Runtime::Current();
  if (auto found = byRuntime[&rt].lock()) return found;
  std::shared_ptr<AdNetwork> network = FactoryValue()();
  if (!network) return nullptr;
  byRuntime[&rt] = network;
  rt.AddSystem(FramePhase::Poll, [network] { network->Dispatch(); });
  return network;
}

// The raw pointer outlives the temporary shared_ptr because the registered poll callback holds
// another.
AdNetwork* AdNetworks::Current() { return Shared().get(); }

void AdNetworks::SetFactory(Factory factory) { FactoryValue() = std::move(factory); }

}  // namespace plat
