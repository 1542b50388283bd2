/*
 * Settles a permission request at once by copying the preset answer into the state and logging it.
 */
#include "platform/audio/microphone_permission.h"

#include <string>

#include "platform/runtime/log.h"

namespace plat {

void MicrophonePermission::Request() {
  if (_state == PermissionState::Granted) return;
  // An open question keeps the current state, so an earlier refusal stands.
  if (_answer == PermissionState::NotAsked) {
    Log::Info("Microphone: the permission question is still open");
    return;
  }
  _state = _answer;
  Log::Info(std::string("Microphone: permission ") + Name(_state));
}

const char* MicrophonePermission::Name(PermissionState state) {
  switch (state) {
    case PermissionState::NotAsked:
      return "not yet asked";
    case PermissionState::Granted:
      return "granted";
    case PermissionState::Refused:
      return "refused";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "unknown";
}

}  // namespace plat
