#include "frame/scenes/online_services_manager.h"

#include "platform/runtime/log.h"
#include "platform/runtime/online_services.h"

void OnlineServicesManager::Start() {
  // The outcome is only logged, even when this scene is gone by then.
  std::string env = environment;
  auto op = plat::OnlineServices::InitializeAsync(env);
  op->OnCompleted([env](plat::AsyncOperation& done) {
    auto& init = static_cast<plat::OnlineServices::InitOperation&>(done);
    if (init.Succeeded())
      plat::Log::Info("Services en ligne initialisés (" + env + ")");
    else
      plat::Log::Info("Services en ligne non initialisés : " + init.Error());
  });
}
