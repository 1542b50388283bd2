#pragma once
// Probe: a component that records every lifecycle hook it receives into a shared journal,
// so tests assert the order of notifications instead of mocking them.

#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace testsupport {

using Journal = std::vector<std::string>;

class Probe : public plat::Component {
 public:
  Probe(Journal* journal, std::string label) : _journal(journal), _label(std::move(label)) {}
  void OnApplicationQuit() override { Note("Quit"); }
  bool recordFrames = false;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    if (recordFrames) Note("FixedUpdate");
  }
  void Update() override {
    if (recordFrames) Note("Update");
  }
  void LateUpdate() override {
    if (recordFrames) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const std::string& hook) { _journal->push_back(_label + "." + hook); }
  Journal* _journal;
  std::string _label;
};

}  // namespace testsupport
