#pragma once
// ServicesOverlays: the service pop-ups a menu scene carries: the parental gate, the message
// windows, the rating prompt's manager, and the two buttons of the parent's corner: the
// settings (through the gate) and the news page. Depends on the gate, the message windows, the
// news page, the rating manager and the link objects.

class ServicesOverlays {
 public:
  // Lays them out in the scene being built (the main menu).
  static void BuildForMainMenu();
  // The gate and the message windows alone, for a scene whose own controls ask the gate (the
  // albums' gift pages asking to share a book).
  static void BuildForScene();
};
