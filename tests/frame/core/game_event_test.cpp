/*
 * Checks event channels, the database that finds them by name and kind, and a component that shows
 * or hides things from a bool channel. Subscribers write into a shared journal, so comparing it
 * with an expected list tests both who was called and in which order. A raise calls its
 * subscribers synchronously, before Raise returns. Components subscribe when enabled and must
 * unsubscribe when disabled, because the channel may outlive them.
 */
#include <gtest/gtest.h>

#include <set>

#include "frame/core/game_event.h"
#include "frame/core/set_active_on_bool_game_event.h"
#include "frame/core/so_database.h"
#include "frame/core/so_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

using Journal = std::vector<std::string>;

namespace {

// Implements the plain and the payload listener interface and also offers two handlers, so one
// object can join a channel in four ways. The text it journals tells which way was used.
struct Hearer : IGameEventListener, IGameEventListenerOf<int> {
  Journal* journal;
  std::string name;
  Hearer(Journal* j, std::string n) : journal(j), name(std::move(n)) {}
  void OnEventRaised() override { journal->push_back(name + ".listener"); }
  void OnEventRaised(const int& v) override { journal->push_back(name + ".listener(" + std::to_string(v) + ")"); }
  void Handle(int v) { journal->push_back(name + ".handler(" + std::to_string(v) + ")"); }
  void HandleVoid() { journal->push_back(name + ".handler"); }
};

}  // namespace

TEST(GameEvents, RaiseOrderIsFourGroupsEachFromLastSubscribedToFirst) {
  Journal j;
  IntGameEvent channel("OnDisplayNextZone");
  Hearer a(&j, "a"), b(&j, "b");
  channel.AddListener(&a, &Hearer::HandleVoid);
  channel.AddListener(&a, &Hearer::Handle);
  channel.AddListener(&b, &Hearer::Handle);
  // Hearer fits both RegisterListener overloads, so the cast chooses whether it joins as a plain
  // listener or as one that receives the payload.
  channel.RegisterListener(static_cast<IGameEventListener*>(&a));
  channel.RegisterListener(static_cast<IGameEventListenerOf<int>*>(&a));
  channel.RegisterListener(static_cast<IGameEventListenerOf<int>*>(&b));
  channel.Raise(2);
  EXPECT_EQ(j, (Journal{"b.listener(2)", "a.listener(2)", "a.listener", "b.handler(2)", "a.handler(2)", "a.handler"}));
}

TEST(GameEvents, AHandlerIsPresentOnceAndARaiseWithoutSubscribersDoesNothing) {
  Journal j;
  VoidGameEvent channel("OnShakeDevice");
  channel.Raise();
  Hearer a(&j, "a");
  channel.AddListener(&a, &Hearer::HandleVoid);
  channel.AddListener(&a, &Hearer::HandleVoid);  // enabled twice without a disable between
  channel.Raise();
  EXPECT_EQ(j, (Journal{"a.handler"}));
  channel.RemoveListener(&a, &Hearer::HandleVoid);
  channel.Raise();
  EXPECT_EQ(j.size(), 1u);
}

TEST(GameEvents, SubscribersChangedDuringARaise) {
  Journal j;
  IntGameEvent channel("OnLaunchQuiz");
  Hearer late(&j, "late"), victim(&j, "victim");
  // Alters the channel's subscriptions from inside its own raise. A removal must count at once, as
  // the removed object may be about to die, while an addition must wait for the next raise.
  struct Changer {
    IntGameEvent* channel;
    Hearer* late;
    Hearer* victim;
    Journal* j;
    void Handle(int) {
      j->push_back("changer");
      channel->AddListener(late, &Hearer::Handle);
      channel->RemoveListener(victim, &Hearer::Handle);
    }
  } changer{&channel, &late, &victim, &j};
  channel.AddListener(&victim, &Hearer::Handle);   // would be called after the changer
  channel.AddListener(&changer, &Changer::Handle);
  channel.Raise(1);
  EXPECT_EQ(j, (Journal{"changer"}));  // the removed one is skipped, the added one waits
  j.clear();
  // The changer runs again here: its add finds late already subscribed and its removal finds no
  // victim, and neither may disturb the raise.
  channel.Raise(2);
  EXPECT_EQ(j, (Journal{"late.handler(2)", "changer"}));  // the latest subscriber first
}

TEST(GameEvents, ARaiseInsideARaiseIsDeliveredAtOnce) {
  Journal j;
  BoolGameEvent outer("OnToggleTabletOnOff");
  VoidGameEvent inner("OnPopupOpened");
  Hearer h(&j, "h");
  inner.AddListener(&h, &Hearer::HandleVoid);
  outer.AddHandler(&outer, "relay", [&](const bool&) {
    j.push_back("outer");
    inner.Raise();
    j.push_back("outer-end");
  });
  // A raise that was queued would put h.handler after outer-end. Its place between the two entries
  // shows that the inner raise finished before the relay went on.
  outer.Raise(true);
  EXPECT_EQ(j, (Journal{"outer", "h.handler", "outer-end"}));
}

TEST(GameEvents, NamedHandlersAreRemovedWithOrWithoutPayload) {
  Journal j;
  StringGameEvent channel("OnBtBlink");
  // The address of a plain int will do as owner: it serves as half of the key, with the name as
  // the other half.
  int owner = 0;
  channel.AddHandler(&owner, "blink", [&](const std::string& name) { j.push_back("blink " + name); });
  channel.AddHandler(&owner, "any", [&] { j.push_back("any"); });
  // Same name but another owner, so this neither replaces the first "blink" nor disappears when
  // that one is removed.
  channel.AddHandler(&j, "blink", [&](const std::string&) { j.push_back("other owner"); });
  channel.Raise("bt");
  // "any" was added second yet comes last: handlers taking the payload run as a group, latest
  // first, before those without it.
  EXPECT_EQ(j, (Journal{"other owner", "blink bt", "any"}));

  j.clear();
  channel.RemoveHandler(&owner, "blink");
  channel.RemoveHandler(&owner, "any");
  channel.Raise("bt");
  EXPECT_EQ(j, (Journal{"other owner"})) << "only the other owner's handler is left";
  EXPECT_EQ(channel.SubscriberCount(), 1u);
}

namespace {

// Subscribes a payload handler capturing itself while enabled, as the components do.
struct PayloadProbe : plat::Component {
  std::shared_ptr<IntGameEvent> channel;
  std::vector<int> heard;
  void OnEnable() override {
    channel->AddHandler(this, "probe", [this](const int& v) { heard.push_back(v); });
  }
  // The lambda holds a raw this, so it has to be removed under the same owner and name that
  // OnEnable used, or a later raise would call into a dead component.
  void OnDisable() override { channel->RemoveHandler(this, "probe"); }
};

}  // namespace

TEST(GameEvents, AComponentsPayloadHandlerGoesWhenItIsDisabledOrDestroyed) {
  plat::Runtime rt;
  auto channel = std::make_shared<IntGameEvent>("OnDisplayNextZone");
  // The channel is set in the callback because OnEnable dereferences it, and adding the component
  // enables it.
  auto* probe = plat::Object::Create("probe")->AddComponentWith<PayloadProbe>(
      [&](PayloadProbe& p) { p.channel = channel; });
  channel->Raise(1);
  probe->SetEnabled(false);
  channel->Raise(2);
  probe->SetEnabled(true);
  channel->Raise(3);
  EXPECT_EQ(probe->heard, (std::vector<int>{1, 3}));

  // The probe is still enabled here, so the destruction itself has to run OnDisable for the count
  // to reach 0.
  rt.DestroyImmediate(&probe->GetObject());
  EXPECT_EQ(channel->SubscriberCount(), 0u);
  channel->Raise(4);  // would reach a freed component (the sanitizer build reports it)
}

TEST(ChannelDatabase, GetIsExactAndReturnsTheFirstOfTwoNamesakes) {
  auto db = SODatabase::FromJson(R"([{"name": "OnBtBlink", "kind": "string"},
                                     {"name": "OnBtBlink", "kind": "void"},
                                     {"name": "OnTouchCible", "kind": "object"}])");
  ASSERT_EQ(db->dataAsArray.size(), 3u);
  // The namesakes differ in kind, string and void, so comparing pointers shows that array order
  // alone decides.
  EXPECT_EQ(db->Get("OnBtBlink"), db->dataAsArray[0]);
  plat::LogCapture log;
  // Names are case-sensitive. A miss gives null and a log line carrying the name that was asked
  // for.
  EXPECT_EQ(db->Get("onbtblink"), nullptr);
  EXPECT_TRUE(log.Contains("ATTENTION SODatabase id non trouvé :onbtblink"));
  EXPECT_EQ(db->GetAs<VoidGameEvent>("OnTouchCible"), nullptr);  // another kind counts as missing
  EXPECT_NE(db->GetAs<GameObjectGameEvent>("OnTouchCible"), nullptr);
}

TEST(ChannelDatabase, AuthoredDatabaseHoldsEveryChannelWithItsKind) {
  auto db = SODatabase::LoadAuthored();
  // The count is pinned, so adding or removing an authored channel means changing this number too.
  EXPECT_EQ(db->dataAsArray.size(), 57u);
  struct Case {
    const char* name;
    GameEventKind kind;
  };
  // Each case has a different kind, so a kind that is read wrongly shows up under its channel's
  // name.
  for (Case c : {Case{"OnBobbleHeadOpen", GameEventKind::CibleDefinition},
                 Case{"OnToggleDisplayPhotoOnOff", GameEventKind::SavePhoto},
                 Case{"OnDragAndDropSettingsFlagForName", GameEventKind::DragAndDropItem},
                 Case{"OnMessage", GameEventKind::Message}, Case{"OnToggleAppVideoOnOff", GameEventKind::Int},
                 Case{"OnToggleLightOnOff", GameEventKind::Bool}, Case{"OnSubtitleStart", GameEventKind::String},
                 Case{"OnSubtitleStop", GameEventKind::Void}, Case{"OnBtSunnyClicked", GameEventKind::Object}}) {
    auto channel = db->Get(c.name);
    ASSERT_NE(channel, nullptr) << c.name;
    EXPECT_EQ(channel->Kind(), c.kind) << c.name;
  }
  std::set<std::string> names;
  // insert reports false for a name already in the set. A repeated name would hide the later
  // channel, as Get stops at the first.
  for (auto& ch : db->dataAsArray) EXPECT_TRUE(names.insert(ch->Name()).second) << ch->Name();
}

TEST(SetActiveOnBool, FollowsTheChannelAndItsInversion) {
  plat::Runtime rt;
  auto channel = std::make_shared<BoolGameEvent>("OnToggleTabletOnOff");
  plat::Object* shown = plat::Object::Create("tablet");
  struct Canvas : plat::Component {};
  auto* canvas = plat::Object::Create("canvas")->AddComponent<Canvas>();
  // The fields are filled in the callback so that the component already has its channel when it is
  // enabled and subscribes.
  auto* c = plat::Object::Create("switch")->AddComponentWith<SetActiveOnBoolGameEvent>([&](auto& s) {
    s._OnEvent = channel;
    s._shownObject = shown->GetRef();
    s._canvas = canvas->GetRef();
    // With the inversion a raised true hides: the object is switched through its active state, the
    // canvas component through its enabled flag.
    s._isInverseValue = true;
  });
  channel->Raise(true);
  EXPECT_FALSE(shown->ActiveSelf());
  EXPECT_FALSE(canvas->Enabled());
  channel->Raise(false);
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_TRUE(canvas->Enabled());
  c->SetEnabled(false);  // a disabled component hears nothing
  // If this were still heard, the inversion would hide the tablet. It keeps the state from the
  // last raise instead.
  channel->Raise(true);
  EXPECT_TRUE(shown->ActiveSelf());
}

TEST(SetActiveOnBool, MissingFieldsAreReported) {
  plat::Runtime rt;
  plat::LogCapture log;
  // No field is set. Adding the component and calling SetBool must both survive that and leave two
  // log lines in total, the one about the channel among them.
  plat::Object::Create("inert")->AddComponent<SetActiveOnBoolGameEvent>()->SetBool(true);
  EXPECT_TRUE(log.Contains("Erreur: _OnEvent absent !"));
  EXPECT_EQ(log.Lines().size(), 2u);
}
