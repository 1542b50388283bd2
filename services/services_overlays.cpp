#include "services/services_overlays.h"

#include "platform/runtime/object.h"
#include "platform/ui/button.h"
#include "services/gate/parental_control_collider.h"
#include "services/gate/parental_control_manager.h"
#include "services/messages/message_manager.h"
#include "services/messages/web_view_manager.h"
#include "services/rate_manager.h"
#include "services/services_layout.h"

namespace {

// Over the menu's own canvases (10, 11), under the profile picker (80) and the settings (100).
constexpr int kParentCornerCanvasOrder = 20;

}  // namespace

void ServicesOverlays::BuildForScene() {
  ParentalControlManager::BuildGate();
  MessageManager::Build();
}

void ServicesOverlays::BuildForMainMenu() {
  using namespace services_layout;
  BuildForScene();
  // The rating prompt is decided as the menu starts; its message shows in this scene's windows,
  // and the store it opens is reached through this scene's gate.
  plat::Object::Create("RateManager")->AddComponent<RateManager>();

  plat::Object* corner = plat::Object::Create("ParentCorner");
  MakeCanvas(corner, kParentCornerCanvasOrder);
  auto* settings = corner->AddComponent<ParentalControlCollider>();
  settings->_parentalControlDestination = ParentalControlDestination::ShowSettings;
  const plat::Ref<ParentalControlCollider> settingsRef = settings->RefAs<ParentalControlCollider>();
  IconButton(corner, "BtSettings", "bt_settings", {-900, 650}, {120, 120}, [settingsRef] {
    if (ParentalControlCollider* c = settingsRef.Get()) c->OnClicked();
  });
  IconButton(corner, "BtNews", "bt_news", {-760, 650}, {120, 120}, [] {
    if (plat::Object::Find("NewsPage") == nullptr) WebViewManager::Build();
  });
}
