#pragma once
// Message: a request for a message window (the rating request, a gift announcement, a news
// notice), carried by reference on "OnMessage". Depends on nothing but the standard library.

#include <cstdint>
#include <optional>
#include <string>

enum class MessageType : int32_t { PromoGift = 4, AskForRate = 5, DisplayNews = 6 };

// Whether the first loaded scene is reloaded when the window closes.
enum class MessageReloadOnClose : int32_t { No = 0, Yes = 1 };

class Message {
 public:
  Message(MessageType type, MessageReloadOnClose reloadOnClose, std::optional<std::string> texte = std::nullopt)
      : messageType(type), messageReloadOnClose(reloadOnClose), optionalTexte(std::move(texte)) {}

  MessageType messageType;
  MessageReloadOnClose messageReloadOnClose;
  // Extra text; none for the windows of this edition.
  std::optional<std::string> optionalTexte;
};
