#pragma once
// CanOpenURL: whether another application is installed, by its package id, and launching it.
// Depends on the platform's other-application bridge.

#include <string>

class CanOpenURL {
 public:
  static bool CheckUrl(const std::string& url);
  static void OpenApp(const std::string& url);
};
