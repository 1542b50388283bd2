// content_gen: draws the placeholder pictures the game's content asks for into the generated
// folder (given as the only argument), as PNG files in "sprites/" with a "manifest.json" that
// lists each picture's key, file, size, pivot and pixels per unit, and the picture lists the
// game loads by key.
//
// The animals are drawn from the animal table (content/animals/animals.json, animal_art.h);
// the controls, flags, avatars, cameramen, world cards, menu, cards, albums and book covers as
// SVG too (control_icon.h, flag_picture.h, avatar_picture.h, cameraman_art.h, world_card.h,
// menu_art.h, album_art.h, book_art.h); the rest are still placeholders. With
// "--contact-sheets <generated folder>" it draws, per world, one sheet of every animal's walk
// frames, bubble picture, card body and head, night eyes and answer icon, for review, into
// "contact_sheets/<world>.png", and one of those other pictures into "controls.png".
//
// Sections: the picture list (targets of the dinosaur worlds, their bubble pictures, card
// figures, night eyes, quiz answer icons, cameramen, guide, zone and far backgrounds, icons and
// buttons), the language flags (from the authored collection), the jigsaw pieces' masks (from
// the layouts), the picture lists (each target's bubble list, each world's quiz icons), then
// writing and the manifest.
//
// With "--quiz-pictures <generated folder> <facts database>" it draws only the quiz and question
// pictures of the facts database, as JPEG files in "pictures/" (quiz_picture.h); with
// "--card-books <generated folder> <content folder>" only the card books of the content server,
// as PDF files in "cardbooks/" (card_book.h).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/cible_definition_id.h"
#include "common/game_world_id.h"
#include "platform/image/image_file.h"
#include "platform/image/jpeg_codec.h"
#include "platform/runtime/log.h"
#include "platform/text/font.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/paths.h"
#include "tools/content_gen/album_art.h"
#include "tools/content_gen/animal_art.h"
#include "tools/content_gen/avatar_picture.h"
#include "tools/content_gen/cameraman_art.h"
#include "tools/content_gen/book_art.h"
#include "tools/content_gen/card_book.h"
#include "tools/content_gen/control_icon.h"
#include "tools/content_gen/flag_picture.h"
#include "tools/content_gen/guide_art.h"
#include "tools/content_gen/menu_art.h"
#include "tools/content_gen/picture_sheet.h"
#include "tools/content_gen/placeholder_art.h"
#include "tools/content_gen/puzzle_mask.h"
#include "tools/content_gen/quiz_picture.h"
#include "tools/content_gen/svg_raster.h"
#include "tools/content_gen/world_card.h"
#include "tools/content_gen/world_pictures.h"
#include "tools/content_gen/world_sheet.h"

namespace {

using contentgen::PlaceholderArt;

constexpr int kFigureSize = 256;
// The guide's bubble shows it at 0.75 of this, filling most of the bubble's 360 x 360.
constexpr int kBubbleSize = 320;
constexpr int kHeadSize = 128;
constexpr int kEyesWidth = 128;
constexpr int kIconSize = 128;
constexpr int kKlaxonWavesSize = 96;
constexpr int kControlSize = 256;
constexpr int kViewfinderWidth = 560;
constexpr int kViewfinderHeight = 360;
constexpr int kTargetFrames = contentgen::AnimalArt::kFrames;
constexpr int kGuideFrames = contentgen::GuideArt::kFrames;
constexpr int kCameramanFrames = 3;
constexpr int kCameramen = 2;
constexpr int kFlagWidth = 144;
constexpr int kFlagHeight = 96;
constexpr int kCardSize = 256;
constexpr int kLampSize = 256;
constexpr int kAvatarSize = 256;
constexpr int kMenuBackgroundWidth = 1024;
constexpr int kMenuBackgroundHeight = 576;

struct Picture {
  std::string key;
  std::string kind;
  std::string target;  // the target's identifier name, for target pictures
  float pivotX = 0.5f, pivotY = 0.5f;
  std::function<plat::Image()> draw;
};

// Each animal of the table, drawn, by its identifier name ("dino_trex").
using Animals = std::map<std::string, std::shared_ptr<const contentgen::AnimalArt>>;

Animals ReadAnimals() {
  Animals animals;
  const std::string path = plat::Paths::ContentPath() + "/animals/animals.json";
  const nlohmann::json table = nlohmann::json::parse(plat::ReadWholeFile(path).value_or(""), nullptr, false);
  if (!table.is_object() || !table.contains("worlds") || !table["worlds"].is_object()) {
    std::fprintf(stderr, "content_gen: no animal table in %s; the animals stay placeholders\n", path.c_str());
    return animals;
  }
  for (const auto& [world, members] : table["worlds"].items()) {
    double longest = 0.1;
    for (const auto& [name, record] : members.items()) longest = std::max(longest, record.value("length_m", 0.0));
    for (const auto& [name, record] : members.items())
      animals[world + "_" + name] = std::make_shared<const contentgen::AnimalArt>(record, longest);
  }
  return animals;
}

// An animal's frames on kFigureSize squares (its feet at the pivot (0.5, 0.25)), cut to the rows
// any of them covers plus a margin, and the pivot moved with the cut.
struct TrimmedFrames {
  std::vector<plat::Image> frames;
  float pivotX = 0.5f, pivotY = 0.25f;
};

TrimmedFrames TrimFrames(const contentgen::AnimalArt& animal) {
  constexpr int kMargin = 2;
  std::vector<plat::Image> full;
  int x0 = kFigureSize, y0 = kFigureSize, x1 = -1, y1 = -1;
  for (int f = 0; f < kTargetFrames; ++f) {
    full.push_back(animal.Frame(f, kFigureSize));
    const plat::Image& image = full.back();
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        if (image.GetPixel(x, y).a != 0) {
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
          x1 = std::max(x1, x);
          y1 = std::max(y1, y);
        }
  }
  TrimmedFrames trimmed;
  if (x1 < x0) {  // nothing drawn: keep the squares as they are
    trimmed.frames = std::move(full);
    return trimmed;
  }
  // The pivot's pixel is kept inside the box, so the box holds the feet even in flight. The
  // frames keep their whole width: the box is where a finger finds the animal, and an
  // animal's box as wide as its square still shows beside the controls over the world.
  const int px = kFigureSize / 2, py = kFigureSize / 4;
  x0 = 0;
  x1 = kFigureSize - 1;
  y0 = std::max(0, std::min(y0, py) - kMargin);
  y1 = std::min(kFigureSize - 1, std::max(y1, py) + kMargin);
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  for (const plat::Image& image : full) {
    plat::Image cut(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) cut.SetPixel(x, y, image.GetPixel(x0 + x, y0 + y));
    trimmed.frames.push_back(std::move(cut));
  }
  trimmed.pivotX = static_cast<float>(px - x0) / static_cast<float>(w);
  trimmed.pivotY = static_cast<float>(py - y0) / static_cast<float>(h);
  return trimmed;
}

// How far a figure reaches across or up its picture, whichever is more, in pixels.
int Extent(const plat::Image& image) {
  int x0 = image.Width(), y0 = image.Height(), x1 = -1, y1 = -1;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.GetPixel(x, y).a > 128) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  return x1 < x0 ? 0 : std::max(x1 - x0, y1 - y0) + 1;
}

// The length of each animal's body in metres ("dino_trex"): the table's length, for a flyer
// (whose length there is the span of its wings, or which is drawn with them spread) about a
// third of it.
std::map<std::string, double> BodyLengths() {
  std::map<std::string, double> bodies;
  const std::string path = plat::Paths::ContentPath() + "/animals/animals.json";
  const nlohmann::json table = nlohmann::json::parse(plat::ReadWholeFile(path).value_or(""), nullptr, false);
  if (!table.is_object() || !table.contains("worlds") || !table["worlds"].is_object()) return bodies;
  for (const auto& [world, members] : table["worlds"].items())
    for (const auto& [name, record] : members.items()) {
      const std::string kind = record.value("archetype", std::string());
      const double length = record.value("length_m", 1.0);
      // A feathered flyer (drawn in the air, its wings spread) is measured as the others that fly.
      const bool winged = record.contains("features") && record["features"].is_object() &&
                          record["features"].value("wings", std::string()) == "feathered";
      bodies[world + "_" + name] = kind == "pterosaur" || kind == "insect" || winged ? length * 0.35 : length;
    }
  return bodies;
}

std::vector<Picture> PictureList(const PlaceholderArt& art, const Animals& animals) {
  std::vector<Picture> list;
  const GameWorldID worlds[] = {GameWorldID::dino, GameWorldID::dinodeux, GameWorldID::dinotrois,
                                GameWorldID::dinoquatre, GameWorldID::dinocinq};
  for (GameWorldID world : worlds) {
    for (CibleDefinitionID id : CibleDefinitionIDsOfWorld(world)) {
      const std::string member(ToString(id));
      const auto found = animals.find(member);
      const std::shared_ptr<const contentgen::AnimalArt> animal = found == animals.end() ? nullptr : found->second;
      if (animal) {
        // Its frames cut to the rows that hold all of them, the pivot still on its feet: a
        // small animal's frames keep little more than the animal's height.
        const auto frames = std::make_shared<const TrimmedFrames>(TrimFrames(*animal));
        for (int f = 0; f < kTargetFrames; ++f)
          list.push_back({member + "1_" + std::to_string(f), "target_frame", member, frames->pivotX, frames->pivotY,
                          [frames, f] { return frames->frames[static_cast<size_t>(f)]; }});
      } else {
        for (int f = 0; f < kTargetFrames; ++f)
          list.push_back({member + "1_" + std::to_string(f), "target_frame", member, 0.5f, 0.25f,
                          [&art, member, f] { return art.TargetFrame(member, f, kFigureSize); }});
      }
      // The picture the guide shows in its bubble when it asks for the target: the animal large.
      list.push_back({member + "1_bulle", "target_bubble", member, 0.5f, 0.5f, [&art, animal, member] {
                        return animal ? animal->Portrait(kBubbleSize) : art.TargetFrame(member, 0, kBubbleSize);
                      }});
      // The animal's outline on the back of its card while it is still to find.
      if (animal)
        list.push_back({member + "1_silhouette", "silhouette", member, 0.5f, 0.5f,
                        [animal] { return contentgen::AlbumArt::Silhouette(*animal, kFigureSize); }});
      list.push_back({member + "1b_body", "card_body", member, 0.5f, 0.25f, [&art, animal, member] {
                        return animal ? animal->CardBody(kFigureSize) : art.CardBody(member, kFigureSize);
                      }});
      list.push_back({member + "1b_head", "card_head", member, 0.5f, 0.3f, [&art, animal, member] {
                        return animal ? animal->CardHead(kHeadSize) : art.CardHead(member, kHeadSize);
                      }});
      // The night's eyes, their pivot placing them on the eye of the animal they are made under.
      const auto eyesPivot = animal ? animal->EyesPivot(kFigureSize, kEyesWidth) : std::pair<double, double>{0.5, 0.5};
      list.push_back({member + "_yeux", "night_eyes", member, static_cast<float>(eyesPivot.first),
                      static_cast<float>(eyesPivot.second), [&art, animal, member] {
                        return animal ? animal->NightEyes(kEyesWidth) : art.NightEyes(member, kEyesWidth);
                      }});
      // The target's answer icon in the quiz, a member of its world's icon list.
      list.push_back({"ico_" + member, "quiz_icon", member, 0.5f, 0.5f, [&art, animal, member] {
                        return animal ? animal->AnswerIcon(kIconSize) : art.AnswerIcon(member, kIconSize);
                      }});
    }
    const std::string name(ToString(world));
    // The photo book's covers for the world.
    const auto best = animals.find(contentgen::WorldCard::AnimalOf(name));
    const std::shared_ptr<const contentgen::AnimalArt> bestAnimal = best == animals.end() ? nullptr : best->second;
    list.push_back({"book_cover_" + name, "book_cover", "", 0.5f, 0.5f,
                    [name, bestAnimal] { return contentgen::BookArt::Front(name, bestAnimal.get()); }});
    list.push_back({"book_back_" + name, "book_cover", "", 0.5f, 0.5f, [name] { return contentgen::BookArt::Back(name); }});
  }
  // The worlds' backgrounds by day, at sunset and at night, the sun and the night's veil.
  for (const contentgen::WorldPicture& picture : contentgen::WorldPictures())
    list.push_back({picture.key, picture.kind, "", 0.5f, 0.5f,
                    [picture] { return contentgen::RasteriseSvg(picture.svg(), picture.width, picture.height); }});
  list.push_back({"yeux", "night_eyes", "", 0.5f, 0.5f,
                  [&art] { return art.NightEyes("yeux", kEyesWidth); }});
  list.push_back({"PtInterroQuiz", "question_mark", "", 0.5f, 0.0f,
                  [&art] { return art.QuestionMark(kIconSize); }});
  for (int n = 1; n <= kCameramen; ++n) {
    for (int f = 0; f < kCameramanFrames; ++f) {
      list.push_back({"cameraman" + std::to_string(n) + "_" + std::to_string(f), "cameraman", "",
                      0.5f, 0.2f, [n, f] { return contentgen::CameramanArt::Draw(n, f, kFigureSize); }});
    }
  }
  // The sound of the cameraman's horn: three round yellow arcs.
  list.push_back({"klaxon_waves", "klaxon_waves", "", 0.0f, 0.5f, [] {
                    return contentgen::RasteriseSvg(
                        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
                        R"(<g fill="none" stroke="#ffd23f" stroke-linecap="round" stroke-width="9">)"
                        R"(<path d="M18 38 A16 16 0 0 1 18 62"/><path d="M36 24 A32 32 0 0 1 36 76"/>)"
                        R"(<path d="M56 10 A48 48 0 0 1 56 90"/></g></svg>)",
                        kKlaxonWavesSize, kKlaxonWavesSize);
                  }});
  for (int f = 0; f < kGuideFrames; ++f) {
    list.push_back({"sunny_" + std::to_string(f), "guide", "", 0.5f, 0.5f,
                    [f] { return contentgen::GuideArt::Frame(f, kFigureSize); }});
  }
  for (const std::string& name : contentgen::ControlIcon::Names()) {
    list.push_back({"bt_" + name, "icon", "", 0.5f, 0.5f, [name] { return contentgen::ControlIcon::Draw(name, kControlSize); }});
  }
  list.push_back({"viewfinder", "viewfinder", "", 0.5f, 0.5f,
                  [] { return contentgen::ControlIcon::Viewfinder(kViewfinderWidth, kViewfinderHeight); }});
  list.push_back({"fx_sparkles", "sparkles", "", 0.5f, 0.5f, [] { return contentgen::ControlIcon::Sparkles(kControlSize); }});
  list.push_back({"count_disc", "sparkles", "", 0.5f, 0.5f, [] { return contentgen::ControlIcon::CountDisc(kControlSize); }});
  // The main menu's world cards: the worlds of this edition, then the studio's other apps.
  std::vector<std::string> cards;
  for (GameWorldID world : worlds) cards.push_back(std::string(ToString(world)));
  for (const char* app : {"game_animal", "game_conte", "game_pet", "game_marovek"}) cards.push_back(app);
  for (const std::string& name : cards) {
    const auto found = animals.find(contentgen::WorldCard::AnimalOf(name));
    const std::shared_ptr<const contentgen::AnimalArt> animal = found == animals.end() ? nullptr : found->second;
    list.push_back({"worldmenu_" + name, "world_card", "", 0.5f, 0.5f,
                    [name, animal] { return contentgen::WorldCard::Draw(name, animal.get(), kCardSize); }});
  }
  // Around the main menu's carousel: its background, the guide's text bubble, the news badge.
  list.push_back({"menu_background", "menu_background", "", 0.5f, 0.5f,
                  [] { return contentgen::MenuArt::Background(kMenuBackgroundWidth, kMenuBackgroundHeight); }});
  list.push_back({"bubble_text", "bubble", "", 0.5f, 0.5f, [] { return contentgen::MenuArt::SpeechBubble(600, 240); }});
  list.push_back({"bubble_picture", "bubble", "", 0.5f, 0.5f, [] { return contentgen::MenuArt::PictureBubble(360); }});
  list.push_back({"badge_news", "badge", "", 0.5f, 0.5f, [] { return contentgen::MenuArt::NewsBadge(kIconSize); }});
  list.push_back({"flag_tile_on", "badge", "", 0.5f, 0.5f, [] { return contentgen::MenuArt::FlagTile(false, 108, 98); }});
  list.push_back({"flag_tile_locked", "badge", "", 0.5f, 0.5f, [] { return contentgen::MenuArt::FlagTile(true, 108, 98); }});
  // The cards' back and face, the albums' page and the loading screen's ground.
  list.push_back({"card_back", "card", "", 0.5f, 0.5f, [] { return contentgen::AlbumArt::CardBack(300, 400); }});
  list.push_back({"card_face", "card", "", 0.5f, 0.5f, [] { return contentgen::AlbumArt::CardFace(300, 400); }});
  list.push_back({"album_page", "page", "", 0.5f, 0.5f, [] { return contentgen::AlbumArt::AlbumPage(1024, 768); }});
  list.push_back({"photo_slot", "page", "", 0.5f, 0.5f, [] { return contentgen::AlbumArt::PhotoSlot(640, 412); }});
  list.push_back({"loading_background", "page", "", 0.5f, 0.5f,
                  [] { return contentgen::AlbumArt::LoadingGround(1024, 768); }});
  list.push_back({"loading_tips", "page", "", 0.5f, 0.5f, [] { return contentgen::AlbumArt::RoundBox(750, 110); }});
  list.push_back({"loading_box", "page", "", 0.5f, 0.5f, [] { return contentgen::AlbumArt::RoundBox(650, 180); }});
  // The profiles' avatars: six dinosaurs' faces.
  for (size_t i = 0; i < contentgen::AvatarAnimals().size(); ++i) {
    const auto found = animals.find(contentgen::AvatarAnimals()[i]);
    if (found == animals.end()) continue;
    const std::shared_ptr<const contentgen::AnimalArt> animal = found->second;
    list.push_back({"avatar_" + std::to_string(i), "avatar", "", 0.5f, 0.5f,
                    [animal, i] { return contentgen::AvatarPicture(*animal, static_cast<int>(i), kAvatarSize); }});
  }
  // The lamp's pool of light at night.
  list.push_back({"light_lampe", "night_light", "", 0.5f, 0.5f, [&art] { return art.LampLight(kLampSize); }});
  // The lamp button's glow while the night waits for it.
  list.push_back({"bt_lamp_glow", "button_glow", "", 0.5f, 0.5f, [&art] { return art.ButtonGlow(kIconSize); }});
  return list;
}

// The lists of pictures loaded by key, written as "<key>.json" beside the pictures: each
// target's bubble list, its name + "1", holding its bubble picture; each world's quiz icons,
// its name + "_ico", holding "ico_" + the name of each of its targets.
std::vector<std::pair<std::string, std::vector<std::string>>> SpriteLists() {
  std::vector<std::pair<std::string, std::vector<std::string>>> lists;
  for (GameWorldID world : {GameWorldID::dino, GameWorldID::dinodeux, GameWorldID::dinotrois,
                            GameWorldID::dinoquatre, GameWorldID::dinocinq}) {
    std::vector<std::string> icons;
    for (CibleDefinitionID id : CibleDefinitionIDsOfWorld(world)) {
      const std::string member(ToString(id));
      lists.push_back({member + "1", {member + "1_bulle"}});
      icons.push_back("ico_" + member);
    }
    lists.push_back({std::string(ToString(world)) + "_ico", std::move(icons)});
  }
  return lists;
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
  return plat::ImageFile::WriteBytes(
      path.string(), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The flags of the offered languages, one per entry of the authored collection
// (content/settings/language_flags.json: its "flag" keys); none, with a line, when unreadable.
std::vector<Picture> FlagPictures() {
  std::vector<Picture> list;
  const std::string path = plat::Paths::ContentPath() + "/settings/language_flags.json";
  const std::optional<std::string> text = plat::ReadWholeFile(path);
  const nlohmann::json root = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
  if (!root.is_object() || !root.contains("languageFlags") || !root["languageFlags"].is_array()) {
    std::fprintf(stderr, "content_gen: no language flags in %s\n", path.c_str());
    return list;
  }
  for (const nlohmann::json& entry : root["languageFlags"]) {
    if (!entry.is_object() || !entry.contains("code") || !entry["code"].is_string() || !entry.contains("flag") ||
        !entry["flag"].is_string()) {
      std::fprintf(stderr, "content_gen: language flag entry %s skipped\n", entry.dump().c_str());
      continue;
    }
    const std::string code = entry["code"].get<std::string>();
    list.push_back({entry["flag"].get<std::string>(), "language_flag", "", 0.5f, 0.5f,
                    [code] { return contentgen::FlagPicture(code, kFlagWidth, kFlagHeight); }});
  }
  return list;
}

// The outline of every piece of the jigsaw layouts (content/puzzles), under the key its layout
// names.
std::vector<Picture> PuzzleMaskPictures() {
  std::vector<Picture> list;
  for (const PuzzleLayout& layout : PuzzleLayouts::ReadAll()) {
    auto shared = std::make_shared<const PuzzleLayout>(layout);
    for (std::size_t i = 0; i < shared->pieces.size(); ++i) {
      if (shared->pieces[i].mask.empty()) continue;
      list.push_back({shared->pieces[i].mask, "puzzle_mask", "", 0.5f, 0.5f,
                      [shared, i] { return contentgen::PuzzleMask(*shared, shared->pieces[i]); }});
    }
  }
  return list;
}

// ---- contact sheets -------------------------------------------------------------------------

// Lays `picture` over `sheet` with its bottom-left corner at (x, y) (rows from the bottom).
void Paste(plat::Image& sheet, const plat::Image& picture, int x, int y) {
  for (int py = 0; py < picture.Height(); ++py)
    for (int px = 0; px < picture.Width(); ++px) {
      const plat::Color32 top = picture.GetPixel(px, py);
      if (top.a == 0 || x + px >= sheet.Width() || y + py >= sheet.Height()) continue;
      const plat::Color32 under = sheet.GetPixel(x + px, y + py);
      const auto over = [&](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>((a * top.a + b * (255 - top.a)) / 255);
      };
      sheet.SetPixel(x + px, y + py, {over(top.r, under.r), over(top.g, under.g), over(top.b, under.b), 255});
    }
}

// One sheet per world: a row per animal, with every frame of its animations, its bubble picture, its
// card's body and head, its night eyes and its answer icon, on a pale ground.
bool WriteContactSheets(const Animals& animals, const std::filesystem::path& folder) {
  constexpr int kCell = 160;
  constexpr int kColumns = contentgen::AnimalArt::kFrames + 5;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::map<std::string, std::vector<std::shared_ptr<const contentgen::AnimalArt>>> worlds;
  for (const auto& [member, animal] : animals) worlds[member.substr(0, member.find('_'))].push_back(animal);
  bool ok = true;
  for (const auto& [world, list] : worlds) {
    const int rows = static_cast<int>(list.size());
    plat::Image sheet(kCell * kColumns, kCell * rows);
    for (int y = 0; y < sheet.Height(); ++y)
      for (int x = 0; x < sheet.Width(); ++x)
        sheet.SetPixel(x, y, ((x / kCell + y / kCell) % 2) ? plat::Color32{236, 240, 226, 255} : plat::Color32{226, 232, 214, 255});
    for (int row = 0; row < rows; ++row) {
      const auto& animal = list[static_cast<size_t>(row)];
      const int y = (rows - 1 - row) * kCell;
      std::vector<plat::Image> cells;
      for (int f = 0; f < contentgen::AnimalArt::kFrames; ++f) cells.push_back(animal->Frame(f, kCell));
      cells.push_back(animal->Portrait(kCell));
      cells.push_back(animal->CardBody(kCell));
      cells.push_back(animal->CardHead(kCell));
      cells.push_back(animal->NightEyes(kCell));
      cells.push_back(animal->AnswerIcon(kCell));
      for (int c = 0; c < kColumns; ++c)
        Paste(sheet, cells[static_cast<size_t>(c)], c * kCell, y + (kCell - cells[static_cast<size_t>(c)].Height()) / 2);
    }
    const std::filesystem::path file = folder / (world + ".png");
    if (plat::ImageFile::SavePng(sheet, file.string()))
      std::printf("content_gen: contact sheet %s\n", file.c_str());
    else
      ok = false;
  }
  return ok;
}

// One sheet of the controls (on a light ground, then again on the night's), the viewfinder and
// the reward's sparkles, the language flags, the avatars, the world cards and the cameramen.
bool WriteControlSheet(const std::vector<Picture>& pictures, const std::vector<Picture>& flags,
                       const std::filesystem::path& file) {
  std::map<std::string, std::vector<plat::Image>> byKind;
  for (const Picture& picture : pictures) {
    static const std::set<std::string> kinds = {"icon", "viewfinder", "sparkles", "avatar", "world_card", "cameraman", "menu_background", "bubble", "badge", "card", "page", "book_cover"};
    if (kinds.contains(picture.kind)) byKind[picture.kind].push_back(picture.draw());
  }
  std::vector<plat::Image> flagImages;
  for (const Picture& flag : flags) flagImages.push_back(flag.draw());
  const std::vector<contentgen::SheetRow> rows = {
      {byKind["icon"], false},     {byKind["icon"], true},       {byKind["viewfinder"], true},
      {byKind["sparkles"], true},  {flagImages, false},          {byKind["avatar"], false},
      {byKind["world_card"], false}, {byKind["cameraman"], false},
      {byKind["menu_background"], false}, {byKind["bubble"], false}, {byKind["badge"], false},
      {byKind["card"], false}, {byKind["page"], false}, {byKind["book_cover"], false}};
  if (!plat::ImageFile::SavePng(contentgen::PictureSheet(rows, 160, 10), file.string())) return false;
  std::printf("content_gen: contact sheet %s\n", file.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  plat::Log::AddSink([](const plat::LogLine& line) {
    if (line.level != plat::LogLevel::Info) std::fprintf(stderr, "content_gen: %s\n", line.text.c_str());
  });
  if (argc == 4 && std::string(argv[1]) == "--quiz-pictures") {
    const std::shared_ptr<plat::Font> font = plat::Font::Default();
    const PlaceholderArt art(font.get());
    const std::string folder = (std::filesystem::path(argv[2]) / "pictures").string();
    const Animals animals = ReadAnimals();
    // One animal fills its picture; several stand at their lengths against one another: the
    // longest as large as its picture allows, each other one reaching (across or up, whichever
    // is more) its length against the longest to the power 0.6, and below 0.3 of it only a little
    // (from 0.2, the small ones still in the order of their lengths),
    // so that "which one is bigger / longer" is answered by looking and the smallest still
    // shows what it has. A flyer by its body, not the span of its wings; each on a square twice
    // the size, so that no long tail or neck is cut.
    const std::map<std::string, double> bodies = BodyLengths();
    auto body = [&bodies](const std::string& member) {
      const auto found = bodies.find(member);
      return found == bodies.end() ? 1.0 : found->second;
    };
    const contentgen::AnimalDrawer draw = [&art, &animals, &body](const std::vector<std::string>& members, int size) {
      constexpr double kLargest = 0.43;  // the longest one's scale on its square
      constexpr double kReachPower = 0.6;  // of the length against the longest: how far each one reaches
      std::vector<plat::Image> pictures;
      if (members.size() == 1) {
        const auto found = animals.find(members.front());
        pictures.push_back(found == animals.end() ? art.TargetFrame(members.front(), 0, size) : found->second->Portrait(size));
        return pictures;
      }
      double longest = 0.1;
      int longestExtent = 1;
      std::vector<int> extents;
      for (const std::string& member : members) {
        const auto found = animals.find(member);
        extents.push_back(found == animals.end() ? 1 : std::max(1, Extent(found->second->FrameAt(2 * size, kLargest))));
        if (body(member) > longest) {
          longest = body(member);
          longestExtent = extents.back();
        }
      }
      for (size_t i = 0; i < members.size(); ++i) {
        const auto found = animals.find(members[i]);
        if (found == animals.end()) {
          pictures.push_back(art.TargetFrame(members[i], 0, size));
          continue;
        }
        // Small ones no smaller than 0.3, yet in the order of their lengths.
        const double share = std::pow(body(members[i]) / longest, kReachPower);
        const double reach = std::min(1.0, share >= 0.3 ? share : 0.2 + share / 3);
        pictures.push_back(found->second->FrameAt(2 * size, kLargest * reach * longestExtent / extents[i]));
      }
      return pictures;
    };
    return contentgen::WriteQuizPictures(draw, argv[3], folder) == 0 ? 0 : 1;
  }
  if (argc == 4 && std::string(argv[1]) == "--card-books") {
    // content_gen --card-books <generated folder> <content folder>: after the sprites.
    const std::filesystem::path generated(argv[2]), content(argv[3]);
    const Animals animals = ReadAnimals();
    const std::filesystem::path cards = generated / "cardbook_cards";
    std::error_code ec;
    std::filesystem::create_directories(cards, ec);
    // Each card drawn once, at twice the page's points, for every language's book; kept as a
    // JPEG on white, which the books take in as it is (a PNG would be packed again in each).
    const contentgen::CardPicture card = [&animals, &cards](const std::string& target) -> std::string {
      const auto found = animals.find(target);
      if (found == animals.end()) return {};
      const std::filesystem::path file = cards / (target + ".jpg");
      std::error_code exists;
      if (std::filesystem::exists(file, exists)) return file.string();
      const plat::Image drawn = found->second->Card(680);
      plat::Image flat(drawn.Width(), drawn.Height(), plat::PixelFormat::RGB8);
      for (int y = 0; y < drawn.Height(); ++y)
        for (int x = 0; x < drawn.Width(); ++x) {
          const plat::Color32 c = drawn.GetPixel(x, y);
          auto on = [&](std::uint8_t v) { return static_cast<std::uint8_t>((v * c.a + 255 * (255 - c.a)) / 255); };
          flat.SetPixel(x, y, {on(c.r), on(c.g), on(c.b), 255});
        }
      const std::vector<std::uint8_t> jpeg = plat::JpegCodec::Encode(flat, 85);
      if (jpeg.empty() || !plat::WriteFileAtomically(file.string(), std::string(jpeg.begin(), jpeg.end()))) return {};
      return file.string();
    };
    std::filesystem::remove_all(cards, ec);
    std::filesystem::create_directories(cards, ec);
    return contentgen::WriteCardBooks((content / "targets").string(), (content / "strings" / "Name_strings.json").string(), card,
                                      (generated / "sprites").string(), (generated / "cardbooks").string()) == 0
               ? 0
               : 1;
  }
  if (argc == 3 && std::string(argv[1]) == "--contact-sheets") {
    const std::filesystem::path generated(argv[2]);
    const Animals animals = ReadAnimals();
    const PlaceholderArt art(nullptr);
    const bool animalSheets = WriteContactSheets(animals, generated / "contact_sheets");
    const bool worldSheets = contentgen::WriteWorldSheets(generated / "sprites", generated / "contact_sheets");
    const bool controlSheet = WriteControlSheet(PictureList(art, animals), FlagPictures(),
                                                generated / "contact_sheets" / "controls.png");
    return animalSheets && worldSheets && controlSheet ? 0 : 1;
  }
  if (argc != 2) {
    std::fprintf(stderr,
                 "usage: content_gen <generated folder>\n"
                 "       content_gen --contact-sheets <generated folder>\n"
                 "       content_gen --quiz-pictures <generated folder> <facts database>\n"
                 "       content_gen --card-books <generated folder> <content folder>\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "sprites";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "content_gen: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
    return 1;
  }

  const std::shared_ptr<plat::Font> font = plat::Font::Default();
  if (!font) std::fprintf(stderr, "content_gen: no font, pictures drawn without names\n");
  const PlaceholderArt art(font.get());

  nlohmann::json manifest = nlohmann::json::array();
  int failures = 0;
  std::uintmax_t bytes = 0;
  const Animals animals = ReadAnimals();
  std::vector<Picture> pictures = PictureList(art, animals);
  for (Picture& flag : FlagPictures()) pictures.push_back(std::move(flag));
  for (Picture& mask : PuzzleMaskPictures()) pictures.push_back(std::move(mask));
  for (const Picture& picture : pictures) {
    const plat::Image image = picture.draw();
    const std::string file = picture.key + ".png";
    if (!plat::ImageFile::SavePng(image, (folder / file).string())) {
      ++failures;
      continue;
    }
    bytes += std::filesystem::file_size(folder / file, ec);
    nlohmann::json entry = {{"key", picture.key},
                            {"file", file},
                            {"kind", picture.kind},
                            {"width", image.Width()},
                            {"height", image.Height()},
                            {"pivot", {picture.pivotX, picture.pivotY}},
                            {"pixelsPerUnit", 100}};
    if (!picture.target.empty()) entry["target"] = picture.target;
    manifest.push_back(std::move(entry));
  }
  const auto lists = SpriteLists();
  for (const auto& [key, names] : lists) {
    if (!WriteText(folder / (key + ".json"), nlohmann::json(names).dump() + "\n")) ++failures;
  }
  if (!WriteText(folder / "manifest.json", manifest.dump(1))) ++failures;
  std::printf("content_gen: %zu pictures, %zu picture lists, %.1f MB in %s\n", manifest.size(), lists.size(),
              static_cast<double>(bytes) / (1024.0 * 1024.0), folder.c_str());
  return failures == 0 ? 0 : 1;
}
