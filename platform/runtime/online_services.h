#pragma once
// OnlineServices: the engine vendor's online services, started with an environment name. On
// this platform a local stand-in completes after a few frames. Depends on async_operation.h.

#include <memory>
#include <string>

#include "platform/runtime/async_operation.h"

namespace plat {

class OnlineServices {
 public:
  class InitOperation : public AsyncOperation {
   public:
    bool Succeeded() const { return _error.empty(); }
    const std::string& Error() const { return _error; }
    void Poll() override;

   private:
    friend class OnlineServices;
    int _frames = 2;
    std::string _error;
  };

  // Starts the services; the operation is polled by the current runtime.
  static std::shared_ptr<InitOperation> InitializeAsync(const std::string& environment);
  // Makes the next start fail with that message (empty: succeed).
  static void SetNextFailure(std::string message);
  static bool IsInitialized();
  static const std::string& Environment();
};

}  // namespace plat
