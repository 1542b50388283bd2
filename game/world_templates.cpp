/*
 * Turns content files into factories that build scene objects on demand. RegisterAll drives it:
 * targets first, then the cameramen and eyes made in code, then each world file, which passes
 * through ParseWorldTemplate, KeyOf and RegisterWorld. Nothing is instantiated at that point; a
 * factory runs when its key is asked for, and for a world it calls BuildWorld on the parsed record
 * it keeps. Factories therefore own or share what they need, since the locals they were made from
 * are gone by then.
 */
#include "game/world_templates.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "frame/audio/play_sound_class.h"
#include "frame/audio/play_sounds.h"
#include "frame/core/set_active_on_bool_game_event.h"
#include "frame/core/so_manager.h"
#include "game/addressable_sprite.h"
#include "game/cameraman_controller.h"
#include "game/cible_controller.h"
#include "game/definition_json.h"
#include "game/parralax_effect.h"
#include "game/world_controller.h"
#include "game/world_daylight.h"
#include "platform/assets/assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/resources.h"
#include "profiles/target_database.h"
#include "profiles/target_manager.h"

namespace {

// Sets both the number of cameraman templates registered and their share of the total RegisterAll
// returns.
constexpr int kCameramen = 2;
constexpr int kCameramanFrames = 3;
constexpr const char* kCameramanHorn = "sfx_klaxon";
constexpr float kCameramanHornVolume = 0.6f;
constexpr plat::Vector3 kKlaxonWavesPosition{0.95f, 1.6f, 0.0f};  // beside his head, in units

// The renderer is always added here, and BuildWorld relies on that when it sets the sorting order
// without testing for null.
plat::Object* SpriteObject(const std::string& name, const std::string& key, plat::Object* parent) {
  plat::Object* o = plat::Object::Create(name, parent);
  o->AddComponent<plat::SpriteRenderer>();
  o->AddComponentWith<AddressableSprite>([&](AddressableSprite& s) { s._key = key; });
  return o;
}

// The definition the target database in use holds for the same asset, so that every user
// shares one record; the template's own otherwise.
CibleDefinitionRef SharedDefinition(const CibleDefinitionRef& own) {
  // Each stage that fails (no manager, no database, no match) falls back to the template's own
  // definition, so a target can be made before any profile data is there.
  if (!TargetManager::IsInstanceExist()) return own;
  TargetManager* manager = TargetManager::Instance();
  if (manager == nullptr || !manager->GetDB()) return own;
  // Both id and variation must agree, as variations of one target are separate records. The first
  // match wins.
  for (const CibleDefinitionRef& def : manager->GetAll())
    if (def && def->id == own->id && def->idVariation == own->idVariation) return def;
  return own;
}

// Frame names follow the cameraman's number: for n = 1 they are cameraman1_0, cameraman1_1 and
// cameraman1_2. The actions refer to each other by name, so renaming one means changing both
// nextAction lists.
AnimDefinitionRef CameramanDefinition(int n) {
  auto def = std::make_shared<AnimDefinition>();
  for (int f = 0; f < kCameramanFrames; ++f)
    def->frames.push_back("cameraman" + std::to_string(n) + "_" + std::to_string(f));
  AnimDefinitionAnimation normal;
  normal.actionName = "normal";
  normal.startFrame = 1;
  normal.endFrame = 2;
  normal.delay = 0.3f;
  normal.nextAction = {"normal", "normal", "filme"};
  AnimDefinitionAnimation filme;
  filme.actionName = "filme";
  filme.startFrame = 2;
  filme.endFrame = 3;
  filme.delay = 0.2f;
  filme.nextAction = {"filme", "normal"};
  def->animations = {normal, filme};
  return def;
}

// Registers one template per definition and returns how many registrations were made. A file that
// cannot be read or parsed is passed over and the rest still count.
int RegisterTargets(const std::filesystem::path& folder) {
  int count = 0;
  // Given an error_code, the folder test and the opening of the iterator report failure through it
  // instead of throwing; a missing folder simply gives 0.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".json") continue;
    const std::optional<std::string> text = plat::ReadWholeFile(entry.path().string());
    if (!text) continue;
    auto database = TargetDatabase::FromJsonText(*text, entry.path().string());
    if (!database) continue;
    for (const CibleDefinitionRef& def : database->dataAsArray) {
      if (!def) continue;
      const std::string key = TargetDatabase::AssetName(*def);
      // The factory runs after this loop has ended, so it captures its own copies of key and def.
      plat::Assets::RegisterTemplate(key, [key, def](plat::Object* parent) {
        plat::Object* o = plat::Object::Create(key, parent);
        o->AddComponent<plat::SpriteRenderer>();
        // The shared definition is looked up for each instance as it is made, not at registration,
        // so it comes from the database in use at that moment.
        o->AddComponentWith<CibleController>([&](CibleController& c) { c.cibleDefinition = SharedDefinition(def); });
        return o;
      });
      ++count;
    }
  }
  return count;
}

void RegisterSpriteTemplates() {
  for (int n = 1; n <= kCameramen; ++n) {
    const std::string key = "cameraman" + std::to_string(n);
    // Made once per cameraman and captured by the factory, so all instances of that cameraman
    // share one animation record.
    AnimDefinitionRef def = CameramanDefinition(n);
    plat::Assets::RegisterTemplate(key, [key, def](plat::Object* parent) {
      plat::Object* o = plat::Object::Create(key, parent);
      o->AddComponent<plat::SpriteRenderer>();
      o->AddComponentWith<CameramanController>([&](CameramanController& c) { c.animDefinition = def; });
      // His jeep's horn: once as he arrives, then now and then while he waits for the child.
      o->AddComponentWith<PlaySounds>([](PlaySounds& p) {
        PlaySoundClass horn;
        horn.soundRef = plat::AssetReference(kCameramanHorn);
        horn.isLaunchAtStart = true;
        horn.isRaiseKlaxone = true;
        horn.volume = kCameramanHornVolume;
        p._arrSounds = {horn};
      });
      // The sound drawn beside his head, shown from the first time his horn calls the child.
      plat::Object* waves = SpriteObject("KlaxonWaves", "klaxon_waves", o);
      waves->GetTransform().SetLocalPosition(kKlaxonWavesPosition);
      waves->SetActive(false);
      o->AddComponentWith<SetActiveOnBoolGameEvent>([&](SetActiveOnBoolGameEvent& s) {
        s._OnEvent = SOManager::Channel<BoolGameEvent>("OnKlaxonOnOff");
        s._shownObject = waves->GetRef();
      });
      return o;
    });
  }
  // The eyes of the target they are made under, or a generic pair.
  plat::Assets::RegisterTemplate("yeux", [](plat::Object* parent) {
    // The parent is read once, at creation: it must already carry its CibleController and
    // definition, or the generic pair is used. A target whose id prints as "abc" gives the key
    // "abc_yeux", while the object is still named "yeux".
    std::string key = "yeux";
    if (parent != nullptr)
      if (auto* cible = parent->GetComponent<CibleController>(); cible && cible->cibleDefinition)
        key = std::string(ToString(cible->cibleDefinition->id)) + "_yeux";
    return SpriteObject("yeux", key, parent);
  });
  // The quiz's own question mark replaces this picture-only one when it registers first.
  if (!plat::Resources::Has("PtInterroQuiz"))
    plat::Resources::Register("PtInterroQuiz", [](plat::Object* parent) {
      return SpriteObject("PtInterroQuiz", "PtInterroQuiz", parent);
    });
}

}  // namespace

std::string WorldTemplates::KeyOf(const std::string& worldFolder, const std::string& stem) {
  return "Worlds/" + worldFolder + "/" + stem;
}

std::optional<WorldTemplate> WorldTemplates::ParseWorldTemplate(std::string_view text, const std::string& origin) {
  // The last argument turns exceptions off, so bad text comes back as a discarded value and is
  // caught by the test below.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("worldController") ||
      !root["worldController"].is_object()) {
    plat::Log::Error("Attention: modèle de monde illisible : " + origin);
    return std::nullopt;
  }
  WorldTemplate world;
  world.data = WorldControllerDataFromJson(root["worldController"], origin);
  if (root.contains("layers") && root["layers"].is_array()) {
    for (const nlohmann::json& l : root["layers"]) {
      if (!l.is_object()) continue;
      WorldLayer layer;
      layer.name = l.value("name", std::string("Layer"));
      layer.parallax = l.value("parallax", false);
      layer.reference = l.value("reference", std::string());
      if (l.contains("pictures") && l["pictures"].is_array()) {
        for (const nlohmann::json& p : l["pictures"]) {
          // Only the faulty picture is dropped. Its layer is kept even with no pictures left, so
          // it can still be found as a parallax reference.
          if (!p.is_object() || !p.contains("sprite") || !p["sprite"].is_string()) {
            plat::Log::Warning("Remarque: image de calque sans sprite dans " + origin);
            continue;
          }
          WorldLayerPicture picture;
          picture.sprite = p["sprite"].get<std::string>();
          // Anything but a pair of numbers leaves the position at the record's default.
          if (p.contains("position") && p["position"].is_array() && p["position"].size() == 2 &&
              p["position"][0].is_number() && p["position"][1].is_number())
            picture.position = {p["position"][0].get<float>(), p["position"][1].get<float>()};
          picture.scale = p.value("scale", 1.0f);
          picture.order = p.value("order", 0);
          // A value that is not a string leaves the field empty, which BuildWorld takes as no such
          // picture.
          for (auto [field, key] : {std::pair{&picture.sunset, "sunset"}, std::pair{&picture.night, "night"}})
            if (p.contains(key) && p[key].is_string()) *field = p[key].get<std::string>();
          // Being optional, sunk tells a picture that sinks to [0, 0] from one that does not sink
          // at all.
          if (p.contains("sunk") && p["sunk"].is_array() && p["sunk"].size() == 2 && p["sunk"][0].is_number() &&
              p["sunk"][1].is_number())
            picture.sunk = plat::Vector2{p["sunk"][0].get<float>(), p["sunk"][1].get<float>()};
          layer.pictures.push_back(std::move(picture));
        }
      }
      world.layers.push_back(std::move(layer));
    }
  }
  return world;
}

// Layers and pictures are made in one pass, while the parallax and daylight work is collected in
// lists and attached afterwards, once the objects they refer to exist.
plat::Object* WorldTemplates::BuildWorld(const WorldTemplate& world, const std::string& name, plat::Object* parent) {
  plat::Object* root = plat::Object::Create(name, parent);
  root->AddComponentWith<WorldController>([&](WorldController& c) { c.data = world.data; });
  // Holds pointers into world.layers, valid because the template is const and outlives this call.
  std::vector<std::pair<plat::Object*, const WorldLayer*>> parallaxLayers;
  std::vector<WorldDaylight::Picture> daylight;
  for (const WorldLayer& layer : world.layers) {
    plat::Object* layerObject = plat::Object::Create(layer.name, root);
    for (const WorldLayerPicture& picture : layer.pictures) {
      plat::Object* o = SpriteObject(picture.sprite, picture.sprite, layerObject);
      o->GetTransform().SetLocalPosition({picture.position.x, picture.position.y, 0});
      o->GetTransform().SetLocalScale({picture.scale, picture.scale, 1});
      o->GetComponent<plat::SpriteRenderer>()->SetSortingOrder(picture.order);
      // A picture with no sunset, night or sunk place stays out of the daylight list; if that
      // holds for all of them, the root gets no WorldDaylight.
      if (picture.sunset.empty() && picture.night.empty() && !picture.sunk) continue;
      // The sunset and night pictures lie over the day one, hidden until the sun sets.
      WorldDaylight::Picture entry{o->GetRef(), {}, {}, picture.position, picture.sunk.has_value(),
                                   picture.sunk.value_or(picture.position)};
      int step = 0;
      for (auto [key, ref] : {std::pair{&picture.sunset, &entry.sunset}, std::pair{&picture.night, &entry.night}}) {
        // Counted before the empty test, so each variant keeps its own rank: with order 5, sunset
        // is drawn at 6 and night at 7, even when there is no sunset picture.
        ++step;
        if (key->empty()) continue;
        // Made inactive before its picture is asked for: it loads when the sun first sets.
        plat::Object* variant = plat::Object::Create(*key, o);
        variant->SetActive(false);
        auto* renderer = variant->AddComponent<plat::SpriteRenderer>();
        renderer->SetSortingOrder(picture.order + step);
        // Starts fully transparent; WorldDaylight::SetDarkness raises the alpha and activates the
        // object.
        renderer->SetColor({1, 1, 1, 0});
        const std::string& variantKey = *key;
        variant->AddComponentWith<AddressableSprite>([&](AddressableSprite& s) { s._key = variantKey; });
        *ref = variant->GetRef();
      }
      // Added after the loop because push_back copies the entry: references filled in later would
      // not reach the list.
      daylight.push_back(entry);
    }
    if (layer.parallax) parallaxLayers.push_back({layerObject, &layer});
  }
  if (!daylight.empty())
    root->AddComponentWith<WorldDaylight>([&](WorldDaylight& d) { d._pictures = std::move(daylight); });
  // Made before the references are looked up, so a parallax layer may name either of these too.
  plat::Object::Create("Plan2", root);
  plat::Object::Create("Plan1", root);
  // The parallax finds its reference among the world's children, made by now.
  for (auto& [layerObject, layer] : parallaxLayers) {
    plat::Object* reference = root->FindChild(layer->reference);
    // The layer and its pictures stay in the world, only without the parallax effect.
    if (reference == nullptr) {
      plat::Log::Warning("Remarque: calque de référence introuvable : " + layer->reference);
      continue;
    }
    layerObject->AddComponentWith<ParralaxEffect>(
        [&](ParralaxEffect& p) { p._fixedLayerTransform = reference->GetRef(); });
  }
  return root;
}

void WorldTemplates::RegisterWorld(const std::string& key, WorldTemplate world) {
  // Shared and const: copies of the factory point to one parsed template, and no instance can
  // alter it for the next.
  auto shared = std::make_shared<const WorldTemplate>(std::move(world));
  // Keeps what follows the last slash: "Worlds/a/b" names the root "b". Without a slash, npos + 1
  // wraps to 0 and the whole key is used.
  const std::string name = key.substr(key.find_last_of('/') + 1);
  plat::Assets::RegisterTemplate(key, [shared, name](plat::Object* parent) { return BuildWorld(*shared, name, parent); });
}

int WorldTemplates::RegisterAll(const std::string& contentFolder) {
  const std::filesystem::path content = contentFolder.empty() ? plat::Paths::ContentPath() : contentFolder;
  int count = RegisterTargets(content / "targets");
  RegisterSpriteTemplates();
  // The cameramen plus the eyes, 2 + 1 = 3. The question mark goes to Resources rather than Assets
  // and is left out of the total.
  count += kCameramen + 1;
  std::error_code ec;
  const std::filesystem::path worlds = content / "worlds";
  if (!std::filesystem::is_directory(worlds, ec)) {
    plat::Log::Warning("Remarque: pas de dossier de mondes : " + worlds.string());
    // The targets and sprite templates registered above remain usable, and the count covers them.
    return count;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(worlds, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory iteration has no specified order; sorting makes worlds register in the same order on
  // each run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const std::optional<std::string> text = plat::ReadWholeFile(file.string());
    if (!text) {
      plat::Log::Error("Attention: modèle de monde illisible : " + file.string());
      continue;
    }
    std::optional<WorldTemplate> world = ParseWorldTemplate(*text, file.string());
    if (!world) continue;
    // Only the folder directly holding the file enters the key: worlds/a/b/c.json becomes
    // "Worlds/b/c".
    RegisterWorld(KeyOf(file.parent_path().filename().string(), file.stem().string()), std::move(*world));
    ++count;
  }
  return count;
}
