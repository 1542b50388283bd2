/*
 * Turns a save record into text that tests can compare, and builds a record varied enough to make
 * that comparison telling. Describe makes a new Describer, whose Game method walks the fields in a
 * fixed order and hands nested values to small formatters. The state carried through the walk is
 * the map of target lists already met, so the order in which lists are visited is part of the
 * output. MakePopulatedSaveGame assembles its albums through MakePhoto, passing in target lists
 * that are partly shared and partly equal but separate, which the numbering tells apart.
 */
#pragma once
// Test helpers for save records: a canonical text of a record (the same text the .NET peer
// tools/nrbf_peer/Checker.cs prints) and a fully populated record. Header only.

#include <algorithm>
#include <bit>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "profiles/save_game.h"

namespace savetest {

// Prints the bits of the float, not a decimal, so two runtimes cannot differ by rounding or number
// format. 12.5f gives 41480000 and -3.25f gives c0500000; 0 and -0 print differently.
inline std::string Hex(float value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", std::bit_cast<uint32_t>(value));
  return text;
}

// The text goes in byte for byte, with no escaping; the quotes make an empty string visible as a
// pair of quotes.
inline std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// One line per field. Tables are listed in key order when sorted (the peer's tables have no
// order of their own), else in insertion order. Target lists carry "@n", n numbering the
// distinct list objects in order of appearance, so shared lists show as such.
class Describer {
 public:
  explicit Describer(bool sorted) : _sorted(sorted) {}

  // The order and spelling of these lines are a contract with the peer, whose whole printout is
  // compared with this text. The tables and lists of the record must not be null. A second call on
  // the same Describer would go on with the list numbers of the first.
  std::string Game(const SaveGame& g) {
    std::string out = "SaveGame\n";
    auto line = [&](const std::string& name, const std::string& value) {
      out += name + "=" + value + "\n";
    };
    line("languageForInstruction", Quoted(g.languageForInstruction));
    line("bakLanguageForInstruction", Quoted(g.bakLanguageForInstruction));
    line("languageForName", Quoted(g.languageForName));
    line("languageOrderForName", Strings(*g.languageOrderForName));
    // Enums are printed as their numbers throughout, so a changed enumerator value shows up as a
    // difference.
    line("difficultyLevel", std::to_string(static_cast<int>(g.difficultyLevel)));
    line("playerName", Quoted(g.playerName));
    line("playerIconeId", std::to_string(g.playerIconeId));
    line("unlockedComments", Table<std::string, int32_t>(*g.unlockedComments, Quoted, Int));
    line("lastWorldVariationPlayed", Table<GameWorldID, int32_t>(*g.lastWorldVariationPlayed, World, Int));
    line("statsWorlds", Table<GameWorldID, StatsWorld>(*g.statsWorlds, World, Stats));
    line("isCameraUnlocked", Table<GameWorldID, bool>(*g.isCameraUnlocked, World, Bool));
    line("isAlbumPhotoModified", Table<GameWorldID, bool>(*g.isAlbumPhotoModified, World, Bool));
    line("isAlbumEditionUnlocked", Table<GameWorldID, bool>(*g.isAlbumEditionUnlocked, World, Bool));
    line("isPuzzleUnlocked", Table<GameWorldID, bool>(*g.isPuzzleUnlocked, World, Bool));
    // Needs this, unlike the static formatters, because printing photos numbers target lists in
    // _lists.
    auto photos = [this](const SavePhotoListPtr& list) { return Photos(list); };
    line("albumPhotos", Table<GameWorldID, SavePhotoListPtr>(*g.albumPhotos, World, photos));
    // Numbering runs on from albumPhotos, so a list used in both tables would carry the same
    // number in both.
    line("albumPhotosEnAttente", Table<GameWorldID, SavePhotoListPtr>(*g.albumPhotosEnAttente, World, photos));
    std::string cibles = "[";
    for (std::size_t i = 0; i < g.unlockedTargetsList->size(); ++i) {
      if (i > 0) cibles += ",";
      cibles += std::to_string(static_cast<int>((*g.unlockedTargetsList)[i]));
    }
    line("unlockedTargetsList", cibles + "]");
    line("isTutoCarteDone", Bool(g.isTutoCarteDone));
    line("userId", std::to_string(g.userId));
    line("lastPhotoId", std::to_string(g.lastPhotoId));
    std::string missions = "[";
    for (std::size_t i = 0; i < g.donedMissionsList->size(); ++i) {
      if (i > 0) missions += ",";
      missions += std::to_string((*g.donedMissionsList)[i]);
    }
    line("donedMissionsList", missions + "]");
    line("photoQuality", std::to_string(g.photoQuality));
    line("videoQuality", std::to_string(g.videoQuality));
    line("gameQuality", std::to_string(g.gameQuality));
    line("languageSubtitle", Quoted(g.languageSubtitle));
    line("numberOfAppLaunch", std::to_string(g.numberOfAppLaunch));
    return out;
  }

 private:
  static std::string Int(const int32_t& v) { return std::to_string(v); }
  static std::string Bool(const bool& v) { return v ? "true" : "false"; }
  static std::string World(const GameWorldID& w) { return std::to_string(static_cast<int>(w)); }
  static std::string Stats(const StatsWorld& s) {
    return "[" + std::to_string(s.numberOfStartedGames) + "," + std::to_string(s.numberOfFinishedGames) +
           "," + std::to_string(s.numberOfFreeGames) + "," + std::to_string(s.numberOfFoundAnimals) + "," +
           std::to_string(s.numberOfFoundQuiz) + "," + std::to_string(s.numberOfFoundVideos) + "]";
  }
  static std::string Strings(const StringList& list) {
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) out += (i > 0 ? "," : "") + Quoted(list[i]);
    return out + "]";
  }

  // Key and value are callables that turn one entry into text, which lets one function print every
  // table type, including those whose values need the Describer's state.
  template <typename K, typename V, typename FK, typename FV>
  std::string Table(const SaveTable<K, V>& table, FK key, FV value) {
    // Pointers to the entries are sorted instead of the entries themselves, so the table keeps its
    // own order and nothing is copied.
    std::vector<const std::pair<K, V>*> entries;
    for (const auto& entry : table) entries.push_back(&entry);
    if (_sorted) {
      // String keys compare byte by byte: dino_trex, dino_brachiosaure, dinodeux_élan come out as
      // dino_brachiosaure, dino_trex, dinodeux_élan, since the underscore sorts before d.
      std::stable_sort(entries.begin(), entries.end(),
                       [](const auto* a, const auto* b) { return a->first < b->first; });
    }
    std::string out = "{";
    // Values are formatted only after sorting, so target lists are numbered in the order in which
    // they are printed, not the order in which they were inserted.
    for (std::size_t i = 0; i < entries.size(); ++i) {
      out += (i > 0 ? "," : "") + key(entries[i]->first) + ":" + value(entries[i]->second);
    }
    return out + "}";
  }

  std::string Targets(const SavePhotoTargetListPtr& list) {
    // The next number is the map's size before insertion, so the first list gets 0. For a list
    // already in the map, emplace changes nothing and returns its entry with the old number. In
    // the populated record the first dino entry prints @0 and @1, and the second prints @0 again
    // for the viewfinder list they share.
    auto [it, fresh] = _lists.emplace(list.get(), static_cast<int>(_lists.size()));
    (void)fresh;
    std::string out = "@" + std::to_string(it->second) + "[";
    for (std::size_t i = 0; i < list->size(); ++i) {
      const SavePhotoTarget& t = (*list)[i];
      // The explicit std::string is needed because the separator and the bracket are both
      // character pointers, which cannot be added.
      out += (i > 0 ? "," : "") + std::string("(") + std::to_string(static_cast<int>(t.target)) + "," +
             Hex(t.percentVisibleOnImage) + "," + Hex(t.percentVisibleBounds) + "," +
             Hex(t.centerToCameraCenterDistance) + ")";
    }
    return out + "]";
  }

  std::string Photos(const SavePhotoListPtr& list) {
    std::string out = "[";
    for (std::size_t i = 0; i < list->size(); ++i) {
      const SavePhoto& p = *(*list)[i];
      // Numbered in printing order: the viewfinder list first.
      const std::string viseur = Targets(p.listeCiblesDansViseur);
      // Both calls stand as statements of their own, ahead of the concatenation: operands of + may
      // be evaluated in either order, which could swap the two numbers.
      const std::string autres = Targets(p.listeAutresCibles);
      out += (i > 0 ? "," : "") + std::string("{id=") + std::to_string(p.id) +
             " type=" + std::to_string(static_cast<int>(p.type)) +
             " mainCible=" + std::to_string(static_cast<int>(p.mainCible)) +
             " externalPhotoID=" + std::to_string(p.externalPhotoID) + " isVide=" + Bool(p.isVide) +
             " isEnAttente=" + Bool(p.isEnAttente) + " x=" + Hex(p.x) + " y=" + Hex(p.y) +
             " viseur=" + viseur + " autres=" + autres + "}";
    }
    return out + "]";
  }

  bool _sorted;
  // Keyed by address, so two lists with equal content stay distinct; the lists must stay alive
  // while the Describer is in use.
  std::map<const void*, int> _lists;
};

// A new Describer for each call restarts the numbering at 0, without which two equal records would
// not print alike. Sorted is for comparison with the peer; the default also checks insertion
// order.
inline std::string Describe(const SaveGame& g, bool sorted = false) { return Describer(sorted).Game(g); }

// Leaves isVide and listeAutresCibles at their defaults; the caller fills them in where needed.
inline SavePhotoPtr MakePhoto(int32_t id, SavePhotoType type, CibleDefinitionID main,
                              SavePhotoTargetListPtr viseur, bool enAttente = false) {
  auto photo = std::make_shared<SavePhoto>();
  photo->id = id;
  photo->type = type;
  photo->mainCible = main;
  photo->listeCiblesDansViseur = std::move(viseur);
  photo->isEnAttente = enAttente;
  // Only laid-aside entries get a position, and x depends on the id so that swapped entries show:
  // id 3 gives 15.5, id 4 gives 16.5.
  if (enAttente) {
    photo->x = 12.5f + static_cast<float>(id);
    photo->y = -3.25f;
  }
  // Photos keep 0, while other types get a nonzero value even for id 0: the quiz and the video
  // below both have id 0 and get 1.
  photo->externalPhotoID = type == SavePhotoType::Photo ? 0 : id + 1;
  return photo;
}

// A record with every field set: several worlds, laid-aside entries, a target list shared by
// two entries, non-ASCII text, a string longer than 127 bytes.
inline SaveGamePtr MakePopulatedSaveGame() {
  auto g = std::make_shared<SaveGame>();
  g->userId = 7;
  g->lastPhotoId = 42;
  // Out of numeric order on purpose of the check: a list that came back sorted would print
  // differently.
  g->donedMissionsList->assign({3, 1, 4});
  g->photoQuality = 2;
  g->videoQuality = 0;
  g->gameQuality = 3;
  g->languageSubtitle = "zh-Hans";
  g->numberOfAppLaunch = 19;
  g->languageForInstruction = "fr";
  g->bakLanguageForInstruction = "en";
  g->languageForName = "fr";
  g->languageOrderForName->assign({"fr", "en", "zh-Hans"});
  g->difficultyLevel = PreferencesDifficultyLevel::Hard;
  // This makes 157 bytes in UTF-8, so the length prefix, which holds seven bits per byte, takes
  // two bytes. The dinosaur lies outside the 16-bit range and is a surrogate pair in a .NET
  // string.
  g->playerName = "Zoé 小明 🦖 " + std::string(140, 'a');
  g->playerIconeId = 5;
  g->unlockedComments->Set("dino_trex", 3);
  g->unlockedComments->Set("dino_brachiosaure", 1);
  g->unlockedComments->Set("dinodeux_élan", 2);
  g->lastWorldVariationPlayed->Set(GameWorldID::dinotrois, 2);
  // A stored 0, like the stored false for dinodeux below, must survive as an entry; it is not the
  // same as a missing key.
  g->lastWorldVariationPlayed->Set(GameWorldID::dino, 0);
  g->statsWorlds->Set(GameWorldID::dino, StatsWorld{5, 4, 3, 20, 2, 1});
  g->statsWorlds->Set(GameWorldID::dinodeux, StatsWorld{1, 0, 0, 3, 0, 0});
  g->isCameraUnlocked->Set(GameWorldID::dino, true);
  g->isCameraUnlocked->Set(GameWorldID::dinodeux, false);
  g->isAlbumPhotoModified->Set(GameWorldID::dinodeux, true);
  g->isAlbumEditionUnlocked->Set(GameWorldID::dinocinq, true);
  g->isPuzzleUnlocked->Set(GameWorldID::dino, true);

  // One list object goes to two dino entries, so a writer or reader that duplicated it would
  // change the numbers in the printed text.
  auto shared = std::make_shared<SavePhotoTargetList>();
  shared->push_back({CibleDefinitionID::dino_trex, 87.5f, 64.0f, 0.125f});
  shared->push_back({CibleDefinitionID::dino_stegosaurus, 12.0f, 9.5f, 210.75f});
  auto single = std::make_shared<SavePhotoTargetList>();
  single->push_back({CibleDefinitionID::dino_brachiosaure, 100.0f, 100.0f, 0.0f});

  auto dino = std::make_shared<SavePhotoList>();
  dino->push_back(MakePhoto(1, SavePhotoType::Photo, CibleDefinitionID::dino_trex, shared));
  dino->push_back(MakePhoto(2, SavePhotoType::Photo, CibleDefinitionID::dino_stegosaurus, shared));
  dino->push_back(MakePhoto(0, SavePhotoType::Quiz, CibleDefinitionID::dino_brachiosaure, single));
  (*dino)[1]->listeAutresCibles->push_back({CibleDefinitionID::dino_iguanodon, 3.0f, 1.5f, 400.0f});
  auto deux = std::make_shared<SavePhotoList>();
  deux->push_back(MakePhoto(0, SavePhotoType::Video, CibleDefinitionID::dino_velociraptor,
                            std::make_shared<SavePhotoTargetList>()));
  // Everything but isVide stays at its default, which covers an entry that was never filled in.
  auto placeholder = std::make_shared<SavePhoto>();
  placeholder->isVide = true;
  deux->push_back(placeholder);
  g->albumPhotos->Set(GameWorldID::dino, dino);
  g->albumPhotos->Set(GameWorldID::dinodeux, deux);
  // A world with an empty album prints as a key with empty brackets, distinct from a world that is
  // absent.
  g->albumPhotos->Set(GameWorldID::dinoquatre, std::make_shared<SavePhotoList>());

  auto aside = std::make_shared<SavePhotoList>();
  // Copies the content of single into a new list, so it prints the same target under a different
  // number; treating equal lists as one object would show.
  aside->push_back(MakePhoto(3, SavePhotoType::Photo, CibleDefinitionID::dino_trex,
                             std::make_shared<SavePhotoTargetList>(*single), true));
  aside->push_back(MakePhoto(4, SavePhotoType::Photo, CibleDefinitionID::dino_triceratops,
                             std::make_shared<SavePhotoTargetList>(), true));
  g->albumPhotosEnAttente->Set(GameWorldID::dino, aside);

  g->unlockedTargetsList->assign({CibleDefinitionID::dino_trex, CibleDefinitionID::dino_stegosaurus,
                                  CibleDefinitionID::dino_brachiosaure, CibleDefinitionID::dino_velociraptor,
                                  CibleDefinitionID::dino_triceratops});
  g->isTutoCarteDone = true;
  return g;
}

}  // namespace savetest
