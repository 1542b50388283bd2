// The shipped world templates (content/worlds) against what the game asks of them: the world
// catalogue names each one, every slot names a target of its world with a template, the zones
// hold enough distinct animals for the three search parts whatever order the zones open in,
// the cameramen cover the videos and the final cameraman (slot 1000) is there, the zone voices
// and music have sounds, every world has a template whose far layer moves with parallax, and
// no animal's wandering takes it where the child cannot scroll to it or see it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/cible_definition_id.h"
#include "frame/core/language_flag_collection.h"
#include "frame/screen/scene_layout.h"
#include "game/parralax_effect.h"
#include "game/world_templates.h"
#include "game/zone_manager.h"
#include "platform/assets/assets.h"
#include "platform/assets/sprite_folder.h"
#include "platform/audio/audio_clip_provider.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/render/render_math.h"
#include "platform/render/sprite.h"
#include "profiles/target_database.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kFinalCameramanId = 1000;

const fs::path kContent = SAFARI_CONTENT_DIR;

struct ShippedTemplate {
  std::string world;  // the folder under content/worlds
  std::string key;    // "Worlds/<world>/<stem>"
  WorldTemplate data;
};

const std::vector<ShippedTemplate>& Templates() {
  static const std::vector<ShippedTemplate> templates = [] {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kContent / "worlds"))
      if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<ShippedTemplate> result;
    for (const fs::path& file : files) {
      const auto text = plat::ReadWholeFile(file.string());
      auto parsed = text ? WorldTemplates::ParseWorldTemplate(*text, file.string()) : std::nullopt;
      EXPECT_TRUE(parsed) << file;
      if (!parsed) continue;
      const std::string world = file.parent_path().filename().string();
      result.push_back({world, WorldTemplates::KeyOf(world, file.stem().string()), std::move(*parsed)});
    }
    return result;
  }();
  return templates;
}

const TargetDatabase& Targets(const std::string& world) {
  static std::map<std::string, std::shared_ptr<TargetDatabase>> databases;
  auto& db = databases[world];
  if (!db) {
    const fs::path path = kContent / "targets" / (world + ".json");
    const auto text = plat::ReadWholeFile(path.string());
    if (text) db = TargetDatabase::FromJsonText(*text, path.string());
    if (!db) db = std::make_shared<TargetDatabase>();
  }
  return *db;
}

std::vector<const CiblePosition*> TargetSlots(const WorldControllerData& data) {
  std::vector<const CiblePosition*> slots;
  for (ZoneID zone : {ZoneID::left, ZoneID::center, ZoneID::right})
    for (const CiblePosition& slot : data.CiblesOfZone(zone)) slots.push_back(&slot);
  return slots;
}

std::set<std::string> References(const std::vector<CiblePosition>& slots) {
  std::set<std::string> refs;
  for (const CiblePosition& slot : slots) refs.insert(slot.GetReference());
  return refs;
}

std::set<std::string> Union(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::set<std::string> all = a;
  all.insert(b.begin(), b.end());
  return all;
}

size_t CommonCount(const std::set<std::string>& a, const std::set<std::string>& b) {
  size_t n = 0;
  for (const std::string& ref : a) n += b.count(ref);
  return n;
}

TEST(ShippedWorldTemplates, TheCatalogueNamesEveryTemplateOfItsWorld) {
  const auto text = plat::ReadWholeFile((kContent / "catalogue" / "world_menu_database.json").string());
  ASSERT_TRUE(text);
  const nlohmann::json catalogue = nlohmann::json::parse(*text);
  std::set<std::string> named;
  for (const nlohmann::json& entry : catalogue["worldMenus"]) {
    if (!entry.contains("worlds")) continue;
    const std::string world = entry["gameWorldID"].get<std::string>();
    for (const nlohmann::json& address : entry["worlds"]) {
      const std::string key = address.get<std::string>();
      EXPECT_EQ(key.rfind("Worlds/" + world + "/", 0), 0u) << key;
      named.insert(key);
    }
  }
  std::set<std::string> shipped;
  for (const ShippedTemplate& t : Templates()) {
    shipped.insert(t.key);
    EXPECT_EQ(std::string(ToString(t.data.data.gameWorldID)), t.world) << t.key;
  }
  EXPECT_EQ(named, shipped);
  EXPECT_FALSE(shipped.empty());
}

TEST(ShippedWorldTemplates, EverySlotNamesATemplateTheGameRegisters) {
  plat::Assets::Reset();
  WorldTemplates::RegisterAll(kContent.string());
  for (const ShippedTemplate& t : Templates()) {
    for (const CiblePosition* slot : TargetSlots(t.data.data)) {
      const std::optional<CibleDefinitionID> id = CibleDefinitionIDFromString(slot->GetReference());
      ASSERT_TRUE(id) << t.key << ": " << slot->file;
      EXPECT_EQ(GameWorldIDOfCible(*id), t.data.data.gameWorldID) << t.key << ": " << slot->file;
      // A slot without a digit draws a variation; the first always exists.
      const std::string templateKey = slot->GetReference() == slot->file ? slot->file + "1" : slot->file;
      EXPECT_TRUE(plat::Assets::HasKey(templateKey)) << t.key << ": " << templateKey;
      EXPECT_TRUE(Targets(t.world).GetByID(*id, 1)) << t.key << ": " << slot->file;
    }
    EXPECT_FALSE(t.data.data.cameramenZoneAll.empty()) << t.key;
    for (const CiblePosition& cameraman : t.data.data.cameramenZoneAll)
      EXPECT_TRUE(plat::Assets::HasKey(cameraman.file)) << t.key << ": cameraman " << cameraman.file;
  }
  plat::Assets::Reset();
}

// The search asks 3, 4 and 5 animals (2, 2, 2 with two animals), never one twice: the first
// part from the first zone, the second led by one of the second zone, the third led by one of
// the third. Checked for the worst draw: the animals taken before are those the next zone
// shares with the open ones.
TEST(ShippedWorldTemplates, ZonesHoldEnoughAnimalsForEveryOpeningOrder) {
  const std::vector<std::vector<ZoneID>> orders = {{ZoneID::center, ZoneID::left, ZoneID::right},
                                                   {ZoneID::center, ZoneID::right, ZoneID::left},
                                                   {ZoneID::left, ZoneID::center, ZoneID::right},
                                                   {ZoneID::right, ZoneID::center, ZoneID::left}};
  const std::vector<std::vector<size_t>> partSizes = {{3, 4, 5}, {2, 2, 2}};
  for (const ShippedTemplate& t : Templates()) {
    for (const auto& order : orders) {
      const auto a = References(t.data.data.CiblesOfZone(order[0]));
      const auto b = References(t.data.data.CiblesOfZone(order[1]));
      const auto c = References(t.data.data.CiblesOfZone(order[2]));
      const auto ab = Union(a, b);
      for (const auto& sizes : partSizes) {
        const size_t taken1 = sizes[0];
        const size_t taken12 = sizes[0] + sizes[1];
        const std::string where = t.key + " order " + std::string(ToString(order[0])) + "," +
                                  std::string(ToString(order[1])) + " parts " + std::to_string(sizes[0]);
        EXPECT_GE(a.size(), taken1) << where;
        EXPECT_GE(b.size(), std::min(taken1, CommonCount(a, b)) + 1) << where;
        EXPECT_GE(ab.size(), taken12) << where;
        EXPECT_GE(c.size(), std::min(taken12, CommonCount(ab, c)) + 1) << where;
        EXPECT_GE(Union(ab, c).size(), taken12 + sizes[2]) << where;
      }
    }
  }
}

// A target is asked for while only its zone may be open, so it stands inside that zone (3072
// wide, centred at -3072, 0 and 3072); cameramen come once the whole world is open.
TEST(ShippedWorldTemplates, SlotsStandInsideTheirZoneAndTheWorld) {
  constexpr float kZoneWidth = 3072.0f;
  const std::vector<std::pair<ZoneID, float>> zones = {
      {ZoneID::left, -kZoneWidth}, {ZoneID::center, 0.0f}, {ZoneID::right, kZoneWidth}};
  for (const ShippedTemplate& t : Templates()) {
    for (const auto& [zone, centre] : zones)
      for (const CiblePosition& slot : t.data.data.CiblesOfZone(zone))
        EXPECT_LE(std::abs(slot.position.x - centre), kZoneWidth / 2) << t.key << ": " << slot.file;
    for (const CiblePosition& cameraman : t.data.data.cameramenZoneAll)
      EXPECT_LE(std::abs(cameraman.position.x), kZoneWidth * 1.5f) << t.key << ": cameraman " << cameraman.id;
  }
}

TEST(ShippedWorldTemplates, CameramenCoverEveryVideoAndTheFinalCameramanIsThere) {
  for (const ShippedTemplate& t : Templates()) {
    const WorldControllerData& data = t.data.data;
    std::map<int32_t, int> cameramanIds;
    for (const CiblePosition& cameraman : data.cameramenZoneAll) ++cameramanIds[cameraman.id];
    EXPECT_EQ(cameramanIds[kFinalCameramanId], 1) << t.key << ": the final cameraman";
    for (const auto& [id, count] : cameramanIds) EXPECT_EQ(count, 1) << t.key << ": cameraman slot " << id;
    for (const CiblePosition* slot : TargetSlots(data)) {
      const auto id = CibleDefinitionIDFromString(slot->GetReference());
      ASSERT_TRUE(id) << slot->file;
      const CibleDefinitionRef definition = Targets(t.world).GetByID(*id, 1);
      ASSERT_TRUE(definition) << slot->file;
      const std::string where = t.key + ": " + slot->file;
      // The cameraman of an animal offers its video: with no video he would open nothing, and a
      // video without a cameraman would never be found.
      EXPECT_EQ(slot->camID > 0, definition->videoID > 0) << where;
      if (slot->camID > 0) {
        EXPECT_NE(slot->camID, kFinalCameramanId) << where;
        EXPECT_EQ(cameramanIds.count(slot->camID), 1u) << where << " camID " << slot->camID;
      }
    }
  }
}

// The cameramen of one mission each offer a different video (each brings the video of the
// animal he came for, and no two animals with a cameraman share a video), and over the world's
// templates every video of the world has an animal with a cameraman, so each can be found.
TEST(ShippedWorldTemplates, EachCameramanOffersADifferentVideoAndEveryVideoCanBeFound) {
  std::map<std::string, std::set<int32_t>> offeredByWorld;
  for (const ShippedTemplate& t : Templates()) {
    std::map<int32_t, std::string> animalOfVideo;
    for (const CiblePosition* slot : TargetSlots(t.data.data)) {
      if (slot->camID <= 0) continue;
      const auto id = CibleDefinitionIDFromString(slot->GetReference());
      ASSERT_TRUE(id) << slot->file;
      const CibleDefinitionRef definition = Targets(t.world).GetByID(*id, 1);
      ASSERT_TRUE(definition) << slot->file;
      const auto [at, isNew] = animalOfVideo.emplace(definition->videoID, slot->GetReference());
      EXPECT_TRUE(isNew || at->second == slot->GetReference())
          << t.key << ": " << slot->file << " and " << at->second << " offer video " << definition->videoID;
      offeredByWorld[t.world].insert(definition->videoID);
    }
  }
  ASSERT_FALSE(offeredByWorld.empty());
  for (const auto& [world, offered] : offeredByWorld) {
    std::set<int32_t> videos;
    for (const CibleDefinitionRef& definition : Targets(world).dataAsArray)
      if (definition && definition->videoID > 0) videos.insert(definition->videoID);
    EXPECT_EQ(videos.size(), 10u) << world;
    EXPECT_EQ(offered, videos) << world;
  }
}

// Every place an animal's animations can take it, as offsets from its slot, and the largest
// size they give it (a factor of its placed scale); none when some chain of animations takes it
// further than `limit` (it would wander off without end). Each animation moves the sprite by
// its whole-unit `dxdy`, mirrored while the sprite faces mirrored, and a mirroring animation
// turns it: the states are the animation, the facing and the offset.
struct Wandering {
  std::vector<plat::Vector2> offsets;
  float largestSize = 1.0f;
};
std::optional<Wandering> WanderingOf(const CibleDefinition& definition, bool isPlacedFlipped, float limit) {
  const std::vector<AnimDefinitionAnimation>& animations = definition.animations;
  auto indexOf = [&animations](const std::string& name) {
    for (size_t i = 0; i < animations.size(); ++i)
      if (animations[i].actionName == name) return i;
    return size_t{0};  // what the sprite falls back to
  };
  using State = std::tuple<size_t, bool, int, int>;  // animation begun, facing before it, offset
  std::set<State> seen;
  std::vector<State> open;
  for (size_t i = 0; i < animations.size(); ++i)
    if (!animations[i].isCanNotStart) open.emplace_back(i, isPlacedFlipped, 0, 0);
  Wandering result;
  result.offsets.push_back({0, 0});
  while (!open.empty()) {
    const State state = open.back();
    open.pop_back();
    if (!seen.insert(state).second) continue;
    const auto [index, isFlipped, x, y] = state;
    const AnimDefinitionAnimation& animation = animations[index];
    const int dx = static_cast<int>(std::trunc(animation.dxdy.x));
    const int dy = static_cast<int>(std::trunc(animation.dxdy.y));
    const int endX = x + (isFlipped ? -dx : dx);
    const int endY = y + dy;
    if (std::abs(endX) > limit || std::abs(endY) > limit) return std::nullopt;
    result.offsets.push_back({static_cast<float>(endX), static_cast<float>(endY)});
    if (animation.ds > result.largestSize) result.largestSize = animation.ds;
    const bool isFlippedAfter = animation.isFlip ? !isFlipped : isFlipped;
    for (const std::string& next : animation.nextAction) open.emplace_back(indexOf(next), isFlippedAfter, endX, endY);
  }
  return result;
}

// While an animal may be asked for, only its zone may be open: the child scrolls over that
// zone's width and sees the screen's height, from the top of the reference screen down to its
// bottom, which rises when the world is zoomed on a small screen (the view keeps the world's
// ground at the screen's bottom). Wherever its animations take it, at least three quarters of
// its width and of its height stay in that area, so the child can see it and tap it.
TEST(ShippedWorldTemplates, EveryAnimalWandersOnlyWhereTheChildCanScrollAndSee) {
  const plat::SpriteFolder pictures(SAFARI_GENERATED_DIR);
  constexpr float kHalfScreen = scene_layout::kReferenceHeight / 2;
  constexpr float kWanderLimit = 2000.0f;
  const std::vector<std::pair<ZoneID, float>> zones = {
      {ZoneID::left, -ZoneManager::kZoneWidth}, {ZoneID::center, 0.0f}, {ZoneID::right, ZoneManager::kZoneWidth}};
  for (const ShippedTemplate& t : Templates()) {
    const float zoom = std::max(1.0f, t.data.data.scaleFactor);
    const float top = kHalfScreen - ZoneManager::kWorldHeightOffset;
    const float bottom = kHalfScreen * (zoom - 2.0f) / zoom - ZoneManager::kWorldHeightOffset;
    for (const auto& [zone, centre] : zones) {
      const plat::Rect area{centre - ZoneManager::kZoneWidth / 2, bottom, ZoneManager::kZoneWidth, top - bottom};
      for (const CiblePosition& slot : t.data.data.CiblesOfZone(zone)) {
        const std::string where = t.key + ": " + slot.file;
        const auto id = CibleDefinitionIDFromString(slot.GetReference());
        ASSERT_TRUE(id) << where;
        const CibleDefinitionRef definition = Targets(t.world).GetByID(*id, 1);
        ASSERT_TRUE(definition) << where;
        // The animal's picture, all its frames together, about its pivot in world units.
        plat::Rect frame;
        for (const std::string& key : definition->frames) {
          const std::shared_ptr<const plat::Sprite> sprite = pictures.LoadSprite(key);
          ASSERT_TRUE(sprite) << where << ": frame " << key;
          const plat::Rect b = sprite->LocalBounds();
          if (frame.IsEmpty()) frame = b;
          const float x = std::min(frame.x, b.x), y = std::min(frame.y, b.y);
          frame = {x, y, std::max(frame.XMax(), b.XMax()) - x, std::max(frame.YMax(), b.YMax()) - y};
        }
        const std::optional<Wandering> wandering = WanderingOf(*definition, slot.isFlip, kWanderLimit);
        ASSERT_TRUE(wandering) << where << " wanders off without end";
        const float size = slot.scale * wandering->largestSize;
        // Turned by its slot's rotation, the picture reaches a little further on each side.
        const float turn = std::abs(slot.rotation) * 3.14159265f / 180.0f;
        const float width = frame.width * size, height = frame.height * size;
        const float reachX = (width * std::cos(turn) + height * std::sin(turn)) / 2;
        const float reachY = (height * std::cos(turn) + width * std::sin(turn)) / 2;
        // The picture's middle above its pivot, and beside it (either way, as the animal turns).
        const float centreY = (frame.y + frame.height / 2) * size;
        const float besideX = std::abs(frame.x + frame.width / 2) * size;
        for (const plat::Vector2& offset : wandering->offsets) {
          const plat::Vector2 at{slot.position.x + offset.x, slot.position.y + offset.y + centreY};
          const plat::Rect inner{area.x + reachX / 2 + besideX, area.y + reachY / 2,
                                 area.width - reachX - 2 * besideX, area.height - reachY};
          EXPECT_TRUE(inner.Contains(at)) << where << " reaches (" << at.x << ", " << at.y << "), " << width << " x "
                                          << height << ", out of the area x " << area.x << " to " << area.XMax()
                                          << ", y " << area.y << " to " << area.YMax();
        }
      }
    }
  }
}

TEST(ShippedWorldTemplates, ZoneVoicesAndMusicHaveSounds) {
  plat::AudioClipProvider sounds((kContent / "audio").string());
  const std::vector<std::string> languages = LanguageFlagCollection::LoadAuthored()->Codes();
  ASSERT_FALSE(languages.empty());
  for (const ShippedTemplate& t : Templates()) {
    const WorldControllerData& data = t.data.data;
    const std::string world(ToString(data.gameWorldID));
    for (ZoneID zone : {ZoneID::left, ZoneID::center, ZoneID::right}) {
      const std::string& voice = data.SonOfZone(zone);
      const std::string voiceKey = voice.empty() ? "nouvellezone" : world + "_" + voice;
      for (const std::string& code : languages) {
        const std::string key = voiceKey + "_" + (code == "zh-Hans" ? "cmn" : code);
        EXPECT_TRUE(sounds.Has(key)) << t.key << ": " << key;
      }
      const std::string& music = data.MusicOfZone(zone);
      const std::string musicKey = music.empty() ? world + "_sound" : world + "_sound_" + music;
      EXPECT_TRUE(sounds.Has(musicKey)) << t.key << ": " << musicKey;
    }
  }
}

TEST(ShippedWorldTemplates, EveryWorldMovesALayerWithParallaxAndDrawsItsPictures) {
  const plat::SpriteFolder pictures(SAFARI_GENERATED_DIR);
  std::map<std::string, int> parallaxTemplates;
  for (const ShippedTemplate& t : Templates()) {
    parallaxTemplates[t.world] += 0;
    for (const WorldLayer& layer : t.data.layers)
      for (const WorldLayerPicture& picture : layer.pictures)
        EXPECT_TRUE(pictures.HasSprite(picture.sprite)) << t.key << ": " << picture.sprite;
    plat::Runtime rt;
    plat::Object* content = plat::Object::Create("Content");
    WorldTemplates::BuildWorld(t.data, t.key, content);
    const std::vector<ParralaxEffect*> effects = rt.FindObjectsOfType<ParralaxEffect>();
    for (const ParralaxEffect* effect : effects)
      EXPECT_TRUE(effect->_fixedLayerTransform.Get()) << t.key << ": " << effect->GetObject().Name();
    if (!effects.empty()) ++parallaxTemplates[t.world];
  }
  EXPECT_EQ(parallaxTemplates.size(), 5u);
  for (const auto& [world, count] : parallaxTemplates) EXPECT_GE(count, 1) << world;
}

}  // namespace
