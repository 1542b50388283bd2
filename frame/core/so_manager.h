#pragma once
// SOManager: holds the event-channel database for the whole run. Depends on singleton.h and
// so_database.h; the start-up bundle carries it so it exists before any scene asks.

#include <memory>

#include "frame/core/singleton.h"
#include "frame/core/so_database.h"

class SOManager : public Singleton<SOManager> {
 public:
  // The database; the authored one is read from content when none was set.
  std::shared_ptr<SODatabase> GetSODB();
  void SetSODB(std::shared_ptr<SODatabase> db) { _SODB = std::move(db); }

  // Looks up a channel in the current database (nothing when no manager can be had).
  template <class E>
  static std::shared_ptr<E> Channel(const std::string& name) {
    SOManager* manager = Instance();
    if (!manager) return nullptr;
    return manager->GetSODB()->GetAs<E>(name);
  }

 private:
  std::shared_ptr<SODatabase> _SODB;
};
