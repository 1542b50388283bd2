#pragma once
// StoreDistributionInfos: what the preference store knows of the store that distributed the
// app. Depends on nothing; kept by the store, requested by nothing in this system.

#include <string>

struct StoreDistributionInfos {
  std::string storeName = "googleplay";
  std::string appId;
};
