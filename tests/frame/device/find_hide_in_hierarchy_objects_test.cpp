/*
 * Checks a debug tool that, when H is pressed, logs how many objects there are, then lists the
 * hidden ones and clears their flags. Each test sets the device info before it creates the runtime
 * and resets it at the end, since it is global. The key press is simulated over one step of the
 * runtime.
 */
#include "frame/device/find_hide_in_hierarchy_objects.h"

#include <gtest/gtest.h>

#include "platform/input/device_input.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

using namespace plat;

namespace {

// Keeps the lines that start with four asterisks, the tool's own, so that other log output cannot
// upset the exact comparisons. rfind from position 0 matches at the start of the text or not at
// all.
std::vector<std::string> Lines(const LogCapture& log) {
  std::vector<std::string> out;
  for (const LogLine& l : log.Lines())
    if (l.text.rfind("****", 0) == 0) out.push_back(l.text);
  return out;
}

// The key must be down while the step runs, or the tool would not see it. Releasing it afterwards
// lets the next call count as a new press.
void PressH(Runtime& rt) {
  DeviceInput::Current()->PressKey(Key::H);
  rt.Step(1.0 / 60);
  DeviceInput::Current()->ReleaseKey(Key::H);
}

// Objects with each kind of flags, one inactive and one a child: only flags that are exactly
// "hidden from the object list" or exactly "hidden from the inspector" are found and cleared.
TEST(FindHideInHierarchyObjects, KeyHListsEveryObjectAndClearsTheHiddenOnesFlags) {
  DeviceInfo debug;
  debug.isDebugBuild = true;
  Device::Set(debug);
  Runtime rt;
  Object* tool = Object::Create("tool");
  tool->AddComponent<FindHideInHierarchyObjects>();
  Object* list = Object::Create("list");
  list->SetHideFlags(HideFlags::HideInHierarchy);
  Object* both = Object::Create("both");
  both->SetHideFlags(static_cast<HideFlags>(static_cast<int>(HideFlags::HideInHierarchy) |
                                            static_cast<int>(HideFlags::HideInInspector)));
  Object* unsaved = Object::Create("unsaved");
  unsaved->SetHideFlags(HideFlags::DontSaveInEditor);
  // Both a child and inactive, so finding it shows that the search goes below the root objects and
  // does not skip inactive ones.
  Object* inspector = Object::Create("inspector", unsaved);
  inspector->SetHideFlags(HideFlags::HideInInspector);
  inspector->SetActive(false);
  Object* later = Object::Create("later");
  later->SetHideFlags(HideFlags::HideInHierarchy);
  later->DontDestroyOnLoad();

  LogCapture log;
  rt.Step(1.0 / 60);
  EXPECT_TRUE(Lines(log).empty());  // only on the key
  PressH(rt);
  // The six are tool, list, both, unsaved, inspector and later. Three of them match, and the count
  // in each line numbers the matches, not the objects.
  EXPECT_EQ(Lines(log), (std::vector<std::string>{
                            "**** Object[] : 6",
                            "**** foundObject: list (Object) : foundObject Name: list - Count: 1",
                            "**** foundObject: inspector (Object) : foundObject Name: inspector - Count: 2",
                            "**** foundObject: later (Object) : foundObject Name: later - Count: 3",
                        }));
  EXPECT_EQ(list->GetHideFlags(), HideFlags::None);
  EXPECT_EQ(inspector->GetHideFlags(), HideFlags::None);
  EXPECT_EQ(later->GetHideFlags(), HideFlags::None);
  EXPECT_EQ(static_cast<int>(both->GetHideFlags()), 3);  // a mix is left alone
  EXPECT_EQ(unsaved->GetHideFlags(), HideFlags::DontSaveInEditor);

  log.Clear();
  PressH(rt);  // nothing hidden is left
  // The line with the total is logged even when no object matches, and the total still includes
  // every object.
  EXPECT_EQ(Lines(log), (std::vector<std::string>{"**** Object[] : 6"}));
  Device::Reset();
}

TEST(FindHideInHierarchyObjects, DoesNothingOutsideDebugBuilds) {
  // Default device info does not mark a debug build, so the key has to leave both the log and the
  // flags alone.
  Device::Set(DeviceInfo{});
  Runtime rt;
  Object::Create("tool")->AddComponent<FindHideInHierarchyObjects>();
  Object* hidden = Object::Create("hidden");
  hidden->SetHideFlags(HideFlags::HideInHierarchy);
  LogCapture log;
  PressH(rt);
  EXPECT_TRUE(Lines(log).empty());
  EXPECT_EQ(hidden->GetHideFlags(), HideFlags::HideInHierarchy);
  Device::Reset();
}

}  // namespace
