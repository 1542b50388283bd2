#include "profiles/save_file_format.h"

// Sections: names and layouts of the record classes; writing a record into a graph; reading
// a graph back into a record.

#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/serial/nrbf_reader.h"
#include "platform/serial/nrbf_system_types.h"
#include "platform/serial/nrbf_writer.h"

using plat::NrbfArrayKind;
using plat::NrbfBinaryType;
using plat::NrbfBuilder;
using plat::NrbfGraph;
using plat::NrbfListElement;
using plat::NrbfMember;
using plat::NrbfMemberType;
using plat::NrbfPrimitive;
using plat::NrbfPrimitiveType;
using plat::NrbfSystemTypes;
using plat::NrbfValue;

namespace {

// ---- names and layouts ---------------------------------------------------------------------

const std::string kLib(SaveFileFormat::kLibrary);
const std::string kSaveGame = "Orvane.SaveGame";
const std::string kSavePhoto = "Orvane.SavePhoto";
const std::string kSavePhotoTarget = "Orvane.SavePhotoTarget";
const std::string kStatsWorld = "Orvane.StatsWorld";
const std::string kGameWorldID = "Orvane.GameWorldID";
const std::string kCibleDefinitionID = "Orvane.CibleDefinitionID";
const std::string kSavePhotoType = "Orvane.SavePhotoType";
const std::string kDifficulty = "Orvane.PreferencesDifficultyLevel";

const NrbfListElement& StringElement() {
  static const NrbfListElement e = NrbfListElement::String();
  return e;
}
const NrbfListElement& Int32Element() {
  static const NrbfListElement e = NrbfListElement::Int32();
  return e;
}
const NrbfListElement& CibleElement() {
  static const NrbfListElement e = NrbfListElement::Class(kCibleDefinitionID, kLib);
  return e;
}
const NrbfListElement& TargetElement() {
  static const NrbfListElement e = NrbfListElement::Class(kSavePhotoTarget, kLib);
  return e;
}
const NrbfListElement& PhotoElement() {
  static const NrbfListElement e = NrbfListElement::Class(kSavePhoto, kLib);
  return e;
}

NrbfMemberType Int32Type() { return NrbfMemberType::Primitive(NrbfPrimitiveType::Int32); }
NrbfMemberType BoolType() { return NrbfMemberType::Primitive(NrbfPrimitiveType::Boolean); }
NrbfMemberType FloatType() { return NrbfMemberType::Primitive(NrbfPrimitiveType::Single); }
NrbfMemberType StringType() { return NrbfMemberType::Of(NrbfBinaryType::String); }
NrbfMemberType EnumType(const std::string& name) { return NrbfMemberType::Class(name, kLib); }
NrbfMemberType TableType() { return NrbfMemberType::SystemClass(std::string(NrbfSystemTypes::kHashtable)); }
NrbfMemberType ListType(const NrbfListElement& element) {
  return NrbfMemberType::SystemClass(NrbfSystemTypes::ListClassName(element));
}

// Own fields in declaration order, then the base's.
const std::vector<NrbfMember>& SaveGameMembers() {
  static const std::vector<NrbfMember> members = {
      {"languageForInstruction", StringType()},
      {"bakLanguageForInstruction", StringType()},
      {"languageForName", StringType()},
      {"languageOrderForName", ListType(StringElement())},
      {"difficultyLevel", EnumType(kDifficulty)},
      {"playerName", StringType()},
      {"playerIconeId", Int32Type()},
      {"unlockedComments", TableType()},
      {"lastWorldVariationPlayed", TableType()},
      {"statsWorlds", TableType()},
      {"isCameraUnlocked", TableType()},
      {"isAlbumPhotoModified", TableType()},
      {"isAlbumEditionUnlocked", TableType()},
      {"isPuzzleUnlocked", TableType()},
      {"albumPhotos", TableType()},
      {"albumPhotosEnAttente", TableType()},
      {"unlockedTargetsList", ListType(CibleElement())},
      {"isTutoCarteDone", BoolType()},
      {"userId", Int32Type()},
      {"lastPhotoId", Int32Type()},
      {"donedMissionsList", ListType(Int32Element())},
      {"photoQuality", Int32Type()},
      {"videoQuality", Int32Type()},
      {"gameQuality", Int32Type()},
      {"languageSubtitle", StringType()},
      {"numberOfAppLaunch", Int32Type()},
  };
  return members;
}

const std::vector<NrbfMember>& SavePhotoMembers() {
  static const std::vector<NrbfMember> members = {
      {"listeCiblesDansViseur", ListType(TargetElement())},
      {"listeAutresCibles", ListType(TargetElement())},
      {"mainCible", EnumType(kCibleDefinitionID)},
      {"externalPhotoID", Int32Type()},
      {"isVide", BoolType()},
      {"isEnAttente", BoolType()},
      {"x", FloatType()},
      {"y", FloatType()},
      {"id", Int32Type()},
      {"type", EnumType(kSavePhotoType)},
  };
  return members;
}

const std::vector<NrbfMember>& SavePhotoTargetMembers() {
  static const std::vector<NrbfMember> members = {
      {"target", EnumType(kCibleDefinitionID)},
      {"percentVisibleOnImage", FloatType()},
      {"percentVisibleBounds", FloatType()},
      {"centerToCameraCenterDistance", FloatType()},
  };
  return members;
}

const std::vector<NrbfMember>& StatsWorldMembers() {
  static const std::vector<NrbfMember> members = {
      {"numberOfStartedGames", Int32Type()}, {"numberOfFinishedGames", Int32Type()},
      {"numberOfFreeGames", Int32Type()},    {"numberOfFoundAnimals", Int32Type()},
      {"numberOfFoundQuiz", Int32Type()},    {"numberOfFoundVideos", Int32Type()},
  };
  return members;
}

NrbfValue Int(int32_t value) { return NrbfValue::Of(NrbfPrimitive::Int32(value)); }
NrbfValue Bool(bool value) { return NrbfValue::Of(NrbfPrimitive::Boolean(value)); }
NrbfValue Float(float value) { return NrbfValue::Of(NrbfPrimitive::Single(value)); }

// ---- writing -------------------------------------------------------------------------------

class GraphWriter {
 public:
  NrbfGraph Build(const SaveGame& record) {
    const NrbfValue root = Game(record);
    _b.Graph().SetRoot(root.node);
    return _b.Take();
  }

 private:
  template <typename E>
  NrbfValue Enum(const std::string& name, E value) {
    return _b.BoxedEnum(name, kLib, static_cast<int32_t>(value));
  }

  // Shared objects become one node: the first visit builds it, later ones reuse it.
  template <typename T>
  NrbfValue Shared(const std::shared_ptr<T>& object, const std::function<NrbfValue(const T&)>& build) {
    if (!object) return NrbfValue::Null();
    auto found = _shared.find(object.get());
    if (found != _shared.end()) return found->second;
    NrbfValue value = build(*object);
    _shared.emplace(object.get(), value);
    return value;
  }

  NrbfValue Strings(const StringListPtr& list) {
    return Shared<StringList>(list, [this](const StringList& items) {
      std::vector<NrbfValue> values;
      for (const std::string& text : items) values.push_back(_b.String(text));
      return _b.List(StringElement(), std::move(values));
    });
  }

  NrbfValue Ints(const Int32ListPtr& list) {
    return Shared<Int32List>(list, [this](const Int32List& items) {
      std::vector<NrbfValue> values;
      for (int32_t item : items) values.push_back(Int(item));
      return _b.List(Int32Element(), std::move(values));
    });
  }

  NrbfValue Cibles(const CibleListPtr& list) {
    return Shared<CibleList>(list, [this](const CibleList& items) {
      std::vector<NrbfValue> values;
      for (CibleDefinitionID item : items) values.push_back(Enum(kCibleDefinitionID, item));
      return _b.List(CibleElement(), std::move(values), Enum(kCibleDefinitionID, CibleDefinitionID::None));
    });
  }

  NrbfValue Target(const SavePhotoTarget& target) {
    return _b.Object(_targetLayout, {Enum(kCibleDefinitionID, target.target),
                              Float(target.percentVisibleOnImage), Float(target.percentVisibleBounds),
                              Float(target.centerToCameraCenterDistance)});
  }

  NrbfValue Targets(const SavePhotoTargetListPtr& list) {
    return Shared<SavePhotoTargetList>(list, [this](const SavePhotoTargetList& items) {
      std::vector<NrbfValue> values;
      for (const SavePhotoTarget& item : items) values.push_back(Target(item));
      return _b.List(TargetElement(), std::move(values));
    });
  }

  NrbfValue Photo(const SavePhotoPtr& photo) {
    return Shared<SavePhoto>(photo, [this](const SavePhoto& p) {
      return _b.Object(_photoLayout, {Targets(p.listeCiblesDansViseur), Targets(p.listeAutresCibles),
                                Enum(kCibleDefinitionID, p.mainCible), Int(p.externalPhotoID),
                                Bool(p.isVide), Bool(p.isEnAttente), Float(p.x), Float(p.y),
                                Int(p.id), Enum(kSavePhotoType, p.type)});
    });
  }

  NrbfValue Photos(const SavePhotoListPtr& list) {
    return Shared<SavePhotoList>(list, [this](const SavePhotoList& items) {
      std::vector<NrbfValue> values;
      for (const SavePhotoPtr& item : items) values.push_back(Photo(item));
      return _b.List(PhotoElement(), std::move(values));
    });
  }

  NrbfValue Stats(const StatsWorld& stats) {
    return _b.Object(_statsLayout, {Int(stats.numberOfStartedGames), Int(stats.numberOfFinishedGames),
                              Int(stats.numberOfFreeGames), Int(stats.numberOfFoundAnimals),
                              Int(stats.numberOfFoundQuiz), Int(stats.numberOfFoundVideos)});
  }

  template <typename V>
  NrbfValue WorldTableOf(const WorldTablePtr<V>& table, const std::function<NrbfValue(const V&)>& value) {
    return Shared<WorldTable<V>>(table, [&](const WorldTable<V>& entries) {
      std::vector<NrbfValue> keys;
      std::vector<NrbfValue> values;
      for (const auto& [world, item] : entries) {
        keys.push_back(Enum(kGameWorldID, world));
        values.push_back(value(item));
      }
      return _b.Hashtable(std::move(keys), std::move(values));
    });
  }

  NrbfValue Comments(const CommentTablePtr& table) {
    return Shared<CommentTable>(table, [this](const CommentTable& entries) {
      std::vector<NrbfValue> keys;
      std::vector<NrbfValue> values;
      for (const auto& [name, count] : entries) {
        keys.push_back(_b.String(name));
        values.push_back(Int(count));
      }
      return _b.Hashtable(std::move(keys), std::move(values));
    });
  }

  NrbfValue Game(const SaveGame& g) {
    auto layout = _b.Layout(kSaveGame, kLib, SaveGameMembers());
    const std::function<NrbfValue(const int32_t&)> ints = [](const int32_t& v) { return Int(v); };
    const std::function<NrbfValue(const bool&)> bools = [](const bool& v) { return Bool(v); };
    const std::function<NrbfValue(const StatsWorld&)> stats = [this](const StatsWorld& v) {
      return Stats(v);
    };
    const std::function<NrbfValue(const SavePhotoListPtr&)> photos =
        [this](const SavePhotoListPtr& v) { return Photos(v); };
    // Members are built in stream order so that the nodes come out in a stable order.
    std::vector<NrbfValue> values;
    values.push_back(_b.String(g.languageForInstruction));
    values.push_back(_b.String(g.bakLanguageForInstruction));
    values.push_back(_b.String(g.languageForName));
    values.push_back(Strings(g.languageOrderForName));
    values.push_back(Enum(kDifficulty, g.difficultyLevel));
    values.push_back(_b.String(g.playerName));
    values.push_back(Int(g.playerIconeId));
    values.push_back(Comments(g.unlockedComments));
    values.push_back(WorldTableOf(g.lastWorldVariationPlayed, ints));
    values.push_back(WorldTableOf(g.statsWorlds, stats));
    values.push_back(WorldTableOf(g.isCameraUnlocked, bools));
    values.push_back(WorldTableOf(g.isAlbumPhotoModified, bools));
    values.push_back(WorldTableOf(g.isAlbumEditionUnlocked, bools));
    values.push_back(WorldTableOf(g.isPuzzleUnlocked, bools));
    values.push_back(WorldTableOf(g.albumPhotos, photos));
    values.push_back(WorldTableOf(g.albumPhotosEnAttente, photos));
    values.push_back(Cibles(g.unlockedTargetsList));
    values.push_back(Bool(g.isTutoCarteDone));
    values.push_back(Int(g.userId));
    values.push_back(Int(g.lastPhotoId));
    values.push_back(Ints(g.donedMissionsList));
    values.push_back(Int(g.photoQuality));
    values.push_back(Int(g.videoQuality));
    values.push_back(Int(g.gameQuality));
    values.push_back(_b.String(g.languageSubtitle));
    values.push_back(Int(g.numberOfAppLaunch));
    return _b.Object(layout, std::move(values));
  }

  NrbfBuilder _b;
  std::unordered_map<const void*, NrbfValue> _shared;
  const std::shared_ptr<const plat::NrbfClassLayout> _targetLayout =
      _b.Layout(kSavePhotoTarget, kLib, SavePhotoTargetMembers());
  const std::shared_ptr<const plat::NrbfClassLayout> _photoLayout =
      _b.Layout(kSavePhoto, kLib, SavePhotoMembers());
  const std::shared_ptr<const plat::NrbfClassLayout> _statsLayout =
      _b.Layout(kStatsWorld, kLib, StatsWorldMembers());
};

// ---- reading -------------------------------------------------------------------------------

class GraphReader {
 public:
  explicit GraphReader(const NrbfGraph& graph) : _g(graph) {}

  SaveGamePtr Load(std::string* error) {
    auto record = std::make_shared<SaveGame>();
    const NrbfValue root = NrbfValue::Node(_g.Root());
    if (!Game(root, *record)) {
      if (error != nullptr) *error = _error;
      return nullptr;
    }
    return record;
  }

 private:
  bool Fail(const std::string& why) {
    if (_error.empty()) _error = why;
    return false;
  }

  const plat::NrbfClass* ClassNamed(const NrbfValue& value, const std::string& name) {
    const plat::NrbfClass* object = _g.ClassOf(value);
    if (object == nullptr || object->layout->name != name) return nullptr;
    return object;
  }

  // Visits each member of the object by name; unknown names are passed over.
  bool Members(const plat::NrbfClass& object,
               const std::function<bool(const std::string&, const NrbfValue&)>& visit) {
    for (std::size_t i = 0; i < object.layout->members.size() && i < object.values.size(); ++i) {
      const std::string& name = object.layout->members[i].name;
      if (!visit(name, object.values[i])) {
        return Fail("member " + object.layout->name + "." + name + " has an unexpected type");
      }
    }
    return true;
  }

  static bool ReadInt(const NrbfValue& value, int32_t& out) {
    if (value.kind != NrbfValue::Kind::Primitive) return false;
    auto v = value.primitive.AsInt32();
    if (!v) return false;
    out = *v;
    return true;
  }
  static bool ReadBool(const NrbfValue& value, bool& out) {
    if (value.kind != NrbfValue::Kind::Primitive) return false;
    auto v = value.primitive.AsBoolean();
    if (!v) return false;
    out = *v;
    return true;
  }
  static bool ReadFloat(const NrbfValue& value, float& out) {
    if (value.kind != NrbfValue::Kind::Primitive) return false;
    auto v = value.primitive.AsSingle();
    if (!v) return false;
    out = *v;
    return true;
  }
  bool ReadString(const NrbfValue& value, std::string& out) {
    if (value.IsNull()) {
      out.clear();
      return true;
    }
    const plat::NrbfString* text = _g.StringOf(value);
    if (text == nullptr) return false;
    out = text->text;
    return true;
  }
  template <typename E>
  bool ReadEnum(const NrbfValue& value, const std::string& name, E& out) {
    auto v = NrbfSystemTypes::ReadBoxedEnum(_g, value, name);
    if (!v) return false;
    out = static_cast<E>(*v);
    return true;
  }

  // A shared object: built once per node, the same pointer for every later use. A null
  // value leaves the field at its new default.
  template <typename T>
  bool Shared(const NrbfValue& value, std::unordered_map<int32_t, std::shared_ptr<T>>& cache,
              std::shared_ptr<T>& out, const std::function<bool(T&)>& build) {
    if (value.IsNull()) return true;
    if (!value.IsNode()) return false;
    auto found = cache.find(value.node);
    if (found != cache.end()) {
      out = found->second;
      return true;
    }
    auto object = std::make_shared<T>();
    cache.emplace(value.node, object);
    if (!build(*object)) return false;
    out = object;
    return true;
  }

  template <typename T>
  bool List(const NrbfValue& value, std::unordered_map<int32_t, std::shared_ptr<std::vector<T>>>& cache,
            std::shared_ptr<std::vector<T>>& out, const std::function<bool(const NrbfValue&, T&)>& item) {
    return Shared<std::vector<T>>(value, cache, out, [&](std::vector<T>& list) {
      std::vector<const NrbfValue*> items;
      if (!NrbfSystemTypes::ReadList(_g, value, items)) return false;
      list.reserve(items.size());
      for (const NrbfValue* element : items) {
        T entry{};
        if (!item(*element, entry)) return false;
        list.push_back(std::move(entry));
      }
      return true;
    });
  }

  template <typename K, typename V>
  bool Table(const NrbfValue& value, std::unordered_map<int32_t, std::shared_ptr<SaveTable<K, V>>>& cache,
             std::shared_ptr<SaveTable<K, V>>& out, const std::function<bool(const NrbfValue&, K&)>& key,
             const std::function<bool(const NrbfValue&, V&)>& item) {
    return Shared<SaveTable<K, V>>(value, cache, out, [&](SaveTable<K, V>& table) {
      std::vector<std::pair<const NrbfValue*, const NrbfValue*>> entries;
      if (!NrbfSystemTypes::ReadHashtable(_g, value, entries)) return false;
      for (const auto& [keyValue, itemValue] : entries) {
        K k{};
        V v{};
        if (!key(*keyValue, k) || !item(*itemValue, v)) return false;
        if (!table.Add(k, std::move(v))) return Fail("a table holds the same key twice");
      }
      return true;
    });
  }

  bool World(const NrbfValue& value, GameWorldID& out) { return ReadEnum(value, kGameWorldID, out); }

  bool Target(const NrbfValue& value, SavePhotoTarget& out) {
    const plat::NrbfClass* object = ClassNamed(value, kSavePhotoTarget);
    if (object == nullptr) return false;
    return Members(*object, [&](const std::string& name, const NrbfValue& v) {
      if (name == "target") return ReadEnum(v, kCibleDefinitionID, out.target);
      if (name == "percentVisibleOnImage") return ReadFloat(v, out.percentVisibleOnImage);
      if (name == "percentVisibleBounds") return ReadFloat(v, out.percentVisibleBounds);
      if (name == "centerToCameraCenterDistance") return ReadFloat(v, out.centerToCameraCenterDistance);
      return true;
    });
  }

  bool Targets(const NrbfValue& value, SavePhotoTargetListPtr& out) {
    return List<SavePhotoTarget>(value, _targetLists, out,
                                 [this](const NrbfValue& v, SavePhotoTarget& t) { return Target(v, t); });
  }

  bool Photo(const NrbfValue& value, SavePhotoPtr& out) {
    if (value.IsNull()) return false;  // an album holds no empty slots
    return Shared<SavePhoto>(value, _photos, out, [&](SavePhoto& photo) {
      const plat::NrbfClass* object = ClassNamed(value, kSavePhoto);
      if (object == nullptr) return false;
      return Members(*object, [&](const std::string& name, const NrbfValue& v) {
        if (name == "listeCiblesDansViseur") return Targets(v, photo.listeCiblesDansViseur);
        if (name == "listeAutresCibles") return Targets(v, photo.listeAutresCibles);
        if (name == "mainCible") return ReadEnum(v, kCibleDefinitionID, photo.mainCible);
        if (name == "externalPhotoID") return ReadInt(v, photo.externalPhotoID);
        if (name == "isVide") return ReadBool(v, photo.isVide);
        if (name == "isEnAttente") return ReadBool(v, photo.isEnAttente);
        if (name == "x") return ReadFloat(v, photo.x);
        if (name == "y") return ReadFloat(v, photo.y);
        if (name == "id") return ReadInt(v, photo.id);
        if (name == "type") return ReadEnum(v, kSavePhotoType, photo.type);
        return true;
      });
    });
  }

  bool Photos(const NrbfValue& value, SavePhotoListPtr& out) {
    if (value.IsNull()) {
      out = std::make_shared<SavePhotoList>();
      return true;
    }
    return List<SavePhotoPtr>(value, _photoLists, out,
                              [this](const NrbfValue& v, SavePhotoPtr& p) { return Photo(v, p); });
  }

  bool Stats(const NrbfValue& value, StatsWorld& out) {
    const plat::NrbfClass* object = ClassNamed(value, kStatsWorld);
    if (object == nullptr) return false;
    return Members(*object, [&](const std::string& name, const NrbfValue& v) {
      if (name == "numberOfStartedGames") return ReadInt(v, out.numberOfStartedGames);
      if (name == "numberOfFinishedGames") return ReadInt(v, out.numberOfFinishedGames);
      if (name == "numberOfFreeGames") return ReadInt(v, out.numberOfFreeGames);
      if (name == "numberOfFoundAnimals") return ReadInt(v, out.numberOfFoundAnimals);
      if (name == "numberOfFoundQuiz") return ReadInt(v, out.numberOfFoundQuiz);
      if (name == "numberOfFoundVideos") return ReadInt(v, out.numberOfFoundVideos);
      return true;
    });
  }

  bool Game(const NrbfValue& value, SaveGame& g) {
    const plat::NrbfClass* object = ClassNamed(value, kSaveGame);
    if (object == nullptr) return Fail("the root object is no " + kSaveGame);
    const std::function<bool(const NrbfValue&, GameWorldID&)> world =
        [this](const NrbfValue& v, GameWorldID& w) { return World(v, w); };
    const std::function<bool(const NrbfValue&, int32_t&)> ints = ReadInt;
    const std::function<bool(const NrbfValue&, bool&)> bools = ReadBool;
    const std::function<bool(const NrbfValue&, StatsWorld&)> stats =
        [this](const NrbfValue& v, StatsWorld& s) { return Stats(v, s); };
    const std::function<bool(const NrbfValue&, SavePhotoListPtr&)> photos =
        [this](const NrbfValue& v, SavePhotoListPtr& p) { return Photos(v, p); };
    const std::function<bool(const NrbfValue&, std::string&)> text =
        [this](const NrbfValue& v, std::string& s) { return ReadString(v, s) && !v.IsNull(); };
    const std::function<bool(const NrbfValue&, CibleDefinitionID&)> cible =
        [this](const NrbfValue& v, CibleDefinitionID& c) { return ReadEnum(v, kCibleDefinitionID, c); };

    return Members(*object, [&](const std::string& name, const NrbfValue& v) {
      if (name == "languageForInstruction") return ReadString(v, g.languageForInstruction);
      if (name == "bakLanguageForInstruction") return ReadString(v, g.bakLanguageForInstruction);
      if (name == "languageForName") return ReadString(v, g.languageForName);
      if (name == "languageOrderForName") return List<std::string>(v, _stringLists, g.languageOrderForName, text);
      if (name == "difficultyLevel") return ReadEnum(v, kDifficulty, g.difficultyLevel);
      if (name == "playerName") return ReadString(v, g.playerName);
      if (name == "playerIconeId") return ReadInt(v, g.playerIconeId);
      if (name == "unlockedComments") return Table(v, _commentTables, g.unlockedComments, text, ints);
      if (name == "lastWorldVariationPlayed") return Table(v, _intTables, g.lastWorldVariationPlayed, world, ints);
      if (name == "statsWorlds") return Table(v, _statsTables, g.statsWorlds, world, stats);
      if (name == "isCameraUnlocked") return Table(v, _boolTables, g.isCameraUnlocked, world, bools);
      if (name == "isAlbumPhotoModified") return Table(v, _boolTables, g.isAlbumPhotoModified, world, bools);
      if (name == "isAlbumEditionUnlocked") return Table(v, _boolTables, g.isAlbumEditionUnlocked, world, bools);
      if (name == "isPuzzleUnlocked") return Table(v, _boolTables, g.isPuzzleUnlocked, world, bools);
      if (name == "albumPhotos") return Table(v, _albumTables, g.albumPhotos, world, photos);
      if (name == "albumPhotosEnAttente") return Table(v, _albumTables, g.albumPhotosEnAttente, world, photos);
      if (name == "unlockedTargetsList") return List<CibleDefinitionID>(v, _cibleLists, g.unlockedTargetsList, cible);
      if (name == "isTutoCarteDone") return ReadBool(v, g.isTutoCarteDone);
      if (name == "userId") return ReadInt(v, g.userId);
      if (name == "lastPhotoId") return ReadInt(v, g.lastPhotoId);
      if (name == "donedMissionsList") return List<int32_t>(v, _intLists, g.donedMissionsList, ints);
      if (name == "photoQuality") return ReadInt(v, g.photoQuality);
      if (name == "videoQuality") return ReadInt(v, g.videoQuality);
      if (name == "gameQuality") return ReadInt(v, g.gameQuality);
      if (name == "languageSubtitle") return ReadString(v, g.languageSubtitle);
      if (name == "numberOfAppLaunch") return ReadInt(v, g.numberOfAppLaunch);
      return true;
    });
  }

  const NrbfGraph& _g;
  std::string _error;
  std::unordered_map<int32_t, StringListPtr> _stringLists;
  std::unordered_map<int32_t, Int32ListPtr> _intLists;
  std::unordered_map<int32_t, CibleListPtr> _cibleLists;
  std::unordered_map<int32_t, SavePhotoTargetListPtr> _targetLists;
  std::unordered_map<int32_t, SavePhotoPtr> _photos;
  std::unordered_map<int32_t, SavePhotoListPtr> _photoLists;
  std::unordered_map<int32_t, CommentTablePtr> _commentTables;
  std::unordered_map<int32_t, WorldTablePtr<int32_t>> _intTables;
  std::unordered_map<int32_t, WorldTablePtr<bool>> _boolTables;
  std::unordered_map<int32_t, WorldTablePtr<StatsWorld>> _statsTables;
  std::unordered_map<int32_t, WorldTablePtr<SavePhotoListPtr>> _albumTables;
};

}  // namespace

std::vector<std::uint8_t> SaveFileFormat::Write(const SaveGame& record) {
  const NrbfGraph graph = GraphWriter().Build(record);
  return plat::NrbfWriter::Write(graph);
}

SaveGamePtr SaveFileFormat::Read(std::span<const std::uint8_t> bytes, std::string* error) {
  std::string why;
  std::optional<NrbfGraph> graph = plat::NrbfReader::Read(bytes, &why);
  if (!graph) {
    if (error != nullptr) *error = why;
    return nullptr;
  }
  return GraphReader(*graph).Load(error);
}
