/*
 * Turns a SaveGame into a .NET binary-serialization stream and back. Writing has two routes, a
 * node graph and a direct byte writer, and both hand out one identity per shared object, so a
 * photo held by two lists stays one photo. Reading parses the bytes into a document kept by the
 * thread, checks the classes it declares, then fills a new record from the root object down. The
 * member tables tie the routes together: their order is the order in which values are written and
 * the numbering by which they are read. Adding or moving a member therefore means changing the
 * table, both writers, the field numbers and the reader together.
 */
#include "profiles/save_file_format.h"

// Sections: names and layouts of the record classes; a record as a generic graph; a record
// streamed straight to bytes (the same bytes as the graph would give); reading a record back.

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/serial/nrbf_id_table.h"
#include "platform/serial/nrbf_reader.h"
#include "platform/serial/nrbf_stream_writer.h"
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
// These names go into the class records and are compared whole when a file is read. With a changed
// name, files saved before are refused, because their class would then be taken for one that is
// not part of a record.
const std::string kSaveGame = "Orvane.SaveGame";
const std::string kSavePhoto = "Orvane.SavePhoto";
const std::string kSavePhotoTarget = "Orvane.SavePhotoTarget";
const std::string kStatsWorld = "Orvane.StatsWorld";
const std::string kGameWorldID = "Orvane.GameWorldID";
const std::string kCibleDefinitionID = "Orvane.CibleDefinitionID";
const std::string kSavePhotoType = "Orvane.SavePhotoType";
const std::string kDifficulty = "Orvane.PreferencesDifficultyLevel";

// The element descriptions are made at the first call and kept, so the member tables, both writers
// and the stream layouts describe a list from one source. The list's class name is derived from
// the element, so a list and its items cannot drift apart.
const NrbfListElement& StringElement() {
  static const NrbfListElement e = NrbfListElement::String();
  return e;
}
const NrbfListElement& Int32Element() {
  static const NrbfListElement e = NrbfListElement::Int32();
  return e;
}
// An enumeration element is described as a class, as its items are boxed objects in the stream and
// not bare numbers. That is why the spare slots of such a list need a boxed None where a list of
// objects has nulls.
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
// Enumeration members are typed as classes of the game's library. SameType compares name and
// library too, so a member declared with another enumeration is refused although both hold an
// int32.
NrbfMemberType EnumType(const std::string& name) { return NrbfMemberType::Class(name, kLib); }
NrbfMemberType TableType() { return NrbfMemberType::SystemClass(std::string(NrbfSystemTypes::kHashtable)); }
NrbfMemberType ListType(const NrbfListElement& element) {
  return NrbfMemberType::SystemClass(NrbfSystemTypes::ListClassName(element));
}

// Own fields in declaration order, then the base's.
const std::vector<NrbfMember>& SaveGameMembers() {
  // A member's position here is its number in GameField: languageForInstruction is 0, albumPhotos
  // 14, numberOfAppLaunch 25. GraphWriter::Game and StreamWriter::Game supply their values by
  // position alone, so two int32 members swapped in one place only would be written under each
  // other's names without any error.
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
  // Positions match PhotoField, from kViseur at 0 to kType at 9. Both writers list a photo's ten
  // values in this order.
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
  // Positions match TargetField, 0 to 3. The three floats have the same type, so neither the
  // compiler nor the type check of the reader would notice two of them exchanged.
  static const std::vector<NrbfMember> members = {
      {"target", EnumType(kCibleDefinitionID)},
      {"percentVisibleOnImage", FloatType()},
      {"percentVisibleBounds", FloatType()},
      {"centerToCameraCenterDistance", FloatType()},
  };
  return members;
}

const std::vector<NrbfMember>& StatsWorldMembers() {
  // There is no enum of field numbers for this class: DocReader::Stats uses the position as an
  // index into an array of six pointers, which has to keep this same order and length.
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

// ---- a record as a graph -------------------------------------------------------------------

class GraphWriter {
 public:
  // Serves one record per GraphWriter: _shared remembers nodes by the address of the record's
  // objects, and the builder gives its graph away at the end. The root can be set only after Game
  // has returned, since its node is created last, once the values of its members exist.
  NrbfGraph Build(const SaveGame& record) {
    const NrbfValue root = Game(record);
    _b.Graph().SetRoot(root.node);
    return _b.Take();
  }

 private:
  template <typename E>
  NrbfValue Enum(const std::string& name, E value) {
    // Whatever the enumeration's own underlying type, the value is stored as an int32, which is
    // what ReadEnum expects to find.
    return _b.BoxedEnum(name, kLib, static_cast<int32_t>(value));
  }

  // Shared objects become one node: the first visit builds it, later ones reuse it.
  template <typename T>
  NrbfValue Shared(const std::shared_ptr<T>& object, const std::function<NrbfValue(const T&)>& build) {
    // A null pointer becomes a null value and is not entered in the map. Without this test two
    // absent lists would also be dereferenced in build.
    if (!object) return NrbfValue::Null();
    auto found = _shared.find(object.get());
    if (found != _shared.end()) return found->second;
    NrbfValue value = build(*object);
    // The entry is made after build returns, so an object that contained itself would recurse
    // without end. The record's types rule that out: tables hold lists, lists hold photos, photos
    // hold target lists, and nothing points back up. A new type with a link to its parent would
    // need the node registered first, as StreamWriter does with its ids.
    _shared.emplace(object.get(), value);
    return value;
  }

  // A shared generic list: each item's value made by `item`, in the list's order.
  template <typename L, typename Item>
  NrbfValue ListOf(const std::shared_ptr<L>& list, const NrbfListElement& element, Item item) {
    // The map's key is the address of the list object, not of its items, so two lists with equal
    // contents remain two nodes while one list held twice becomes a single node.
    return Shared<L>(list, [&](const L& items) {
      std::vector<NrbfValue> values;
      for (const auto& entry : items) values.push_back(item(entry));
      return _b.List(element, std::move(values));
    });
  }

  NrbfValue Strings(const StringListPtr& list) {
    return ListOf(list, StringElement(), [this](const std::string& text) { return _b.String(text); });
  }

  NrbfValue Ints(const Int32ListPtr& list) {
    return ListOf(list, Int32Element(), [](int32_t item) { return Int(item); });
  }

  // Does not go through ListOf because it has to hand the builder a filler: the slots between the
  // size and the capacity hold a boxed None. StreamWriter's CibleItems case writes the same
  // padding, and the two must agree for the bytes to match.
  NrbfValue Cibles(const CibleListPtr& list) {
    return Shared<CibleList>(list, [this](const CibleList& items) {
      std::vector<NrbfValue> values;
      for (CibleDefinitionID item : items) values.push_back(Enum(kCibleDefinitionID, item));
      return _b.List(CibleElement(), std::move(values), Enum(kCibleDefinitionID, CibleDefinitionID::None));
    });
  }

  // Targets are held by value in their list, so each gets a node of its own and does not pass
  // through Shared.
  NrbfValue Target(const SavePhotoTarget& target) {
    return _b.Object(_targetLayout, {Enum(kCibleDefinitionID, target.target),
                              Float(target.percentVisibleOnImage), Float(target.percentVisibleBounds),
                              Float(target.centerToCameraCenterDistance)});
  }

  NrbfValue Targets(const SavePhotoTargetListPtr& list) {
    return ListOf(list, TargetElement(), [this](const SavePhotoTarget& item) { return Target(item); });
  }

  // Photos are held by pointer, and the same one may stand in an album and in the waiting album.
  // Going through Shared keeps them one object, so after loading a change made through one list is
  // still seen through the other.
  NrbfValue Photo(const SavePhotoPtr& photo) {
    return Shared<SavePhoto>(photo, [this](const SavePhoto& p) {
      return _b.Object(_photoLayout, {Targets(p.listeCiblesDansViseur), Targets(p.listeAutresCibles),
                                Enum(kCibleDefinitionID, p.mainCible), Int(p.externalPhotoID),
                                Bool(p.isVide), Bool(p.isEnAttente), Float(p.x), Float(p.y),
                                Int(p.id), Enum(kSavePhotoType, p.type)});
    });
  }

  NrbfValue Photos(const SavePhotoListPtr& list) {
    return ListOf(list, PhotoElement(), [this](const SavePhotoPtr& item) { return Photo(item); });
  }

  NrbfValue Stats(const StatsWorld& stats) {
    return _b.Object(_statsLayout, {Int(stats.numberOfStartedGames), Int(stats.numberOfFinishedGames),
                              Int(stats.numberOfFreeGames), Int(stats.numberOfFoundAnimals),
                              Int(stats.numberOfFoundQuiz), Int(stats.numberOfFoundVideos)});
  }

  // Keys and values become two parallel arrays in the table's iteration order: entry i of one
  // belongs to entry i of the other. Both are filled in the same pass for that reason. An entry's
  // key is boxed anew, even if the same world is a key in another table.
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

  // The one table keyed by text. It cannot use WorldTableOf, whose keys are boxed worlds, but it
  // builds the same two parallel arrays.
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
    // These are declared as std::function and not left as plain lambdas because WorldTableOf
    // deduces V from the argument's type. A lambda is not a std::function, so template deduction
    // would fail if one were passed directly.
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
  // Object address to node. The addresses stay meaningful only while the record is alive and
  // unchanged, which holds for the single Build call.
  std::unordered_map<const void*, NrbfValue> _shared;
  // These three layouts are made by calls on _b, and members are initialized in declaration order,
  // so they must stay below it. They are kept here because many objects use them; the root's
  // layout is needed once and is made in Game.
  const std::shared_ptr<const plat::NrbfClassLayout> _targetLayout =
      _b.Layout(kSavePhotoTarget, kLib, SavePhotoTargetMembers());
  const std::shared_ptr<const plat::NrbfClassLayout> _photoLayout =
      _b.Layout(kSavePhoto, kLib, SavePhotoMembers());
  const std::shared_ptr<const plat::NrbfClassLayout> _statsLayout =
      _b.Layout(kStatsWorld, kLib, StatsWorldMembers());
};

// ---- a record streamed to bytes ------------------------------------------------------------

const std::vector<NrbfMember>& EnumMembers() {
  // The layout shared by the enumeration classes: a single int32 member. DocReader finds that
  // member again by the same name constant.
  static const std::vector<NrbfMember> members = {
      {std::string(NrbfSystemTypes::kEnumValueMember), Int32Type()}};
  return members;
}

// The classes of a record, made once for the program: the stream writer knows a class by
// its layout's address.
struct StreamLayouts {
  using Layout = plat::NrbfClassLayout;
  // The order of the layouts has no effect on the stream, but their identity does. A copy of a
  // layout has another address and would count as another class, so the writer takes references to
  // these members and passes none of them by value.
  const Layout game{kSaveGame, kLib, SaveGameMembers(), true};
  const Layout photo{kSavePhoto, kLib, SavePhotoMembers(), true};
  const Layout target{kSavePhotoTarget, kLib, SavePhotoTargetMembers(), true};
  const Layout stats{kStatsWorld, kLib, StatsWorldMembers(), true};
  const Layout world{kGameWorldID, kLib, EnumMembers(), true};
  const Layout cible{kCibleDefinitionID, kLib, EnumMembers(), true};
  const Layout photoType{kSavePhotoType, kLib, EnumMembers(), true};
  const Layout difficulty{kDifficulty, kLib, EnumMembers(), true};
  // Tables and lists are system classes and carry an empty library name. LayoutFault relies on
  // this: it refuses a table or list that names a library, and a record class that does not name
  // the game's.
  const Layout table{std::string(NrbfSystemTypes::kHashtable), "", NrbfSystemTypes::HashtableMembers(), true};
  const Layout strings = List(StringElement());
  const Layout ints = List(Int32Element());
  const Layout cibles = List(CibleElement());
  const Layout targets = List(TargetElement());
  const Layout photos = List(PhotoElement());

  static Layout List(const NrbfListElement& element) {
    return Layout{NrbfSystemTypes::ListClassName(element), "", NrbfSystemTypes::ListMembers(element), true};
  }
  static const StreamLayouts& Get() {
    // A function-local static is initialized once even if two threads save for the first time
    // together, and the layouts are const from then on, so they can be shared between threads
    // without a lock.
    static const StreamLayouts layouts;
    return layouts;
  }
};

// Walks the record in the order NrbfWriter walks its graph: the root, then every object in
// the order its id was handed out, strings and boxed enumerations inline. Shared objects are
// known by address, so each is written once.
class StreamWriter {
 public:
  explicit StreamWriter(const SaveGame& record)
      : _record(record), _sizes(Count(record)), _out(_sizes.bytes, _sizes.strings), _scratch(ThreadScratch()) {
    // The scratch memory still holds the previous save's contents. Addresses left in the table
    // could match objects of this record and yield ids from another stream, and old queue entries
    // would point at objects that may be gone. As the memory belongs to the thread, two
    // StreamWriters must not be in use on one thread at the same time.
    _scratch.shared.Clear(_sizes.shared);
    _scratch.queue.clear();
    _scratch.queue.reserve(_sizes.queued);
  }

  std::vector<std::uint8_t> Run() {
    // The root is written at once with the id the header returns. It is not entered in the queue,
    // but writing it queues the first objects, which gives the loop below its work.
    Game(_out.Header());
    // The queue grows while it is walked, as writing a list queues its items array and writing
    // that array queues its items. The size is therefore read again on each turn, and an index is
    // used because iterators would be invalidated by growth.
    for (std::size_t next = 0; next < _scratch.queue.size(); ++next) {
      // The entry is copied out on purpose. Write may push to the queue and make the vector
      // reallocate, which would leave a reference to the entry dangling in the middle of the
      // write.
      const Queued item = _scratch.queue[next];
      Write(item);
    }
    return _out.Finish();
  }

 private:
  // A kind tells Write both what to emit and which type to cast the untyped pointer to, so it must
  // match the object it is queued with. A list takes two kinds, the object and its items array,
  // and a table takes three, the object, its keys and its values.
  enum class Kind : std::uint8_t {
    StringList, StringItems, IntList, IntItems, CibleList, CibleItems, TargetList, TargetItems,
    Target, PhotoList, PhotoItems, Photo, Stats, WorldKey,
    CommentTable, CommentKeys, CommentValues,
    IntTable, IntTableKeys, IntTableValues, BoolTable, BoolTableKeys, BoolTableValues,
    StatsTable, StatsTableKeys, StatsTableValues, AlbumTable, AlbumTableKeys, AlbumTableValues,
  };
  struct Queued {
    // A world key has no object to point to, as the table yields it as a key value, so its number
    // travels in the entry itself. Only the WorldKey case may read value; the others read object.
    // The pointers are borrowed from the record.
    union {
      const void* object;
      std::int32_t value;  // WorldKey: the world
    };
    std::int32_t id;
    Kind kind;
  };

  // The walk's working memory, kept by the thread from one save to the next: a large record
  // otherwise costs fresh pages for the queue and the identity table on every save.
  struct Scratch {
    // Object address to stream id. An id of 0 from Find means that the object has not been met, so
    // 0 cannot serve as the id of an object.
    plat::NrbfIdTable<const void*, plat::NrbfAddressHash> shared;
    std::vector<Queued> queue;
  };
  static Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
  }

  // What the record will need, roughly, so that the buffers are allocated once.
  struct Sizes {
    std::size_t bytes = 8192;
    std::size_t strings = 16;
    std::size_t shared = 64;
    std::size_t queued = 256;
  };
  // Estimates from albumPhotos, the comments and the unlocked targets; the other tables and lists
  // must fit in the base amounts. For 100 photos with two targets each and nothing else, bytes is
  // 8192 + 18000 + 8000 = 34192, shared is 64 + 300 = 364 and queued is 256 + 500 + 200 = 956. The
  // figures are not limits: the queue, being a vector, still grows past its reservation.
  static Sizes Count(const SaveGame& g) {
    Sizes sizes;
    std::size_t photos = 0;
    std::size_t targets = 0;
    if (g.albumPhotos) {
      for (const auto& [world, list] : *g.albumPhotos) {
        if (!list) continue;
        photos += list->size();
        for (const SavePhotoPtr& photo : *list) {
          // An empty slot is counted as a photo above but must not be dereferenced here. A photo
          // that appears in several lists is counted each time, which only makes the estimate
          // larger.
          if (photo && photo->listeCiblesDansViseur) targets += photo->listeCiblesDansViseur->size();
          if (photo && photo->listeAutresCibles) targets += photo->listeAutresCibles->size();
        }
      }
    }
    const std::size_t comments = g.unlockedComments ? g.unlockedComments->Size() : 0;
    const std::size_t cibles = g.unlockedTargetsList ? g.unlockedTargetsList->size() : 0;
    sizes.bytes += photos * 180 + targets * 40 + comments * 40 + cibles * 12;
    sizes.strings += comments;
    sizes.shared += photos * 3;
    sizes.queued += photos * 5 + targets;
    return sizes;
  }

  std::int32_t Queue(Kind kind, const void* object, std::int32_t value = 0) {
    // The id is taken when the object is first referred to, long before its bytes are written, so
    // the reference always precedes the object. Since entries are written in queue order, ids rise
    // along the queue, with gaps where inline enumerations took theirs.
    const std::int32_t id = _out.NextId();
    Queued item;
    // The union holds one of the two, so exactly one may be set. For other kinds the value
    // argument is ignored.
    if (kind == Kind::WorldKey) {
      item.value = value;
    } else {
      item.object = object;
    }
    item.id = id;
    item.kind = kind;
    _scratch.queue.push_back(item);
    return id;
  }
  // A reference to an object that may be held in several places: its id is handed out the
  // first time it is met.
  void Shared(Kind kind, const void* object) {
    if (object == nullptr) {
      _out.Null();
      return;
    }
    std::int32_t id = _scratch.shared.Find(object);
    if (id == 0) {
      id = Queue(kind, object);
      // The id is recorded at once, before the object itself is written. The next holder of the
      // same pointer then finds it and writes only a reference, even while the object is still
      // waiting in the queue.
      _scratch.shared.Insert(object, id);
    }
    _out.Reference(id);
  }
  // An object met once: queued and referenced.
  void Own(Kind kind, const void* object, std::int32_t value = 0) { _out.Reference(Queue(kind, object, value)); }
  // A boxed enumeration in a typed place: written where it stands.
  void Enum(const plat::NrbfClassLayout& layout, std::int32_t value) {
    // Nothing refers to this id, yet it has to be taken: the graph route numbers its boxed
    // enumerations too, and skipping one here would shift the ids that follow and break the
    // equality of the two outputs.
    _out.ClassHeader(layout, _out.NextId());
    _out.Out().I32(value);
  }
  // Bare values without a type tag. They are right only where the type has already been declared,
  // by a class's member types or by a primitive array. In an untyped object array the value must
  // name its own type, which is what TypedInt32 and TypedBoolean are for.
  void Int(std::int32_t value) { _out.Out().I32(value); }
  void Bool(bool value) { _out.Out().U8(value ? 1 : 0); }
  void Float(float value) { _out.Out().F32(value); }

  // The calls below are the member table of SaveGame in its order, and nothing checks the match
  // while writing. Lists and tables leave only a reference here and follow later from the queue,
  // whereas strings, enumerations and numbers are written on the spot.
  void Game(std::int32_t id) {
    const SaveGame& g = _record;
    _out.ClassHeader(_l.game, id);
    _out.String(g.languageForInstruction);
    _out.String(g.bakLanguageForInstruction);
    _out.String(g.languageForName);
    Shared(Kind::StringList, g.languageOrderForName.get());
    Enum(_l.difficulty, static_cast<std::int32_t>(g.difficultyLevel));
    _out.String(g.playerName);
    Int(g.playerIconeId);
    Shared(Kind::CommentTable, g.unlockedComments.get());
    Shared(Kind::IntTable, g.lastWorldVariationPlayed.get());
    Shared(Kind::StatsTable, g.statsWorlds.get());
    Shared(Kind::BoolTable, g.isCameraUnlocked.get());
    Shared(Kind::BoolTable, g.isAlbumPhotoModified.get());
    Shared(Kind::BoolTable, g.isAlbumEditionUnlocked.get());
    Shared(Kind::BoolTable, g.isPuzzleUnlocked.get());
    Shared(Kind::AlbumTable, g.albumPhotos.get());
    Shared(Kind::AlbumTable, g.albumPhotosEnAttente.get());
    Shared(Kind::CibleList, g.unlockedTargetsList.get());
    Bool(g.isTutoCarteDone);
    Int(g.userId);
    Int(g.lastPhotoId);
    Shared(Kind::IntList, g.donedMissionsList.get());
    Int(g.photoQuality);
    Int(g.videoQuality);
    Int(g.gameQuality);
    _out.String(g.languageSubtitle);
    Int(g.numberOfAppLaunch);
  }

  // A generic list: its _items array (padded to the capacity) follows later.
  template <typename L>
  void ListObject(const plat::NrbfClassLayout& layout, const Queued& item, Kind items) {
    // L must be the list type that belongs to the kind, as the pointer carries no type of its own
    // and the cast is unchecked.
    const auto size = static_cast<std::int32_t>(static_cast<const L*>(item.object)->size());
    _out.ClassHeader(layout, item.id);
    // The array is queued under the address of the list itself, so it must go through Own. Shared
    // would find that address in the table already, with the list's own id, and the list would end
    // up naming itself as its items.
    Own(items, item.object);
    Int(size);
    // The third member is _version. A .NET list raises it with each Add, so a list filled item by
    // item has a version equal to its size.
    Int(size);
  }
  // The length of a list's items array. It has to be at least the size, since the cases below
  // write the difference as padding and a negative difference would make no sense there.
  static std::int32_t Capacity(std::size_t size) {
    return NrbfSystemTypes::ListCapacity(static_cast<std::int32_t>(size));
  }

  // The cast is valid only for the V the kind stands for: int32_t for the IntTable kinds, bool for
  // BoolTable, StatsWorld for StatsTable and SavePhotoListPtr for AlbumTable.
  template <typename V>
  const WorldTable<V>& TableOf(const Queued& item) {
    return *static_cast<const WorldTable<V>*>(item.object);
  }
  // Seven values in the order of a .NET Hashtable's serialized members. The number of entries is
  // not stored as such: the reader takes it from the length of the keys array. DocReader uses the
  // two arrays and ignores the load factor and the bucket count.
  void TableObject(std::int32_t id, Kind keys, Kind values, const void* table, std::size_t size) {
    const auto count = static_cast<std::int32_t>(size);
    _out.ClassHeader(_l.table, id);
    Float(NrbfSystemTypes::kHashtableLoadFactor);
    // This place is the table's version, not its count. It is given the number of entries, in the
    // manner of a list's version.
    Int(count);
    _out.Null();  // Comparer
    _out.Null();  // HashCodeProvider
    Int(NrbfSystemTypes::HashtableBuckets(count));
    // Three queue entries share the table's address: the table, its keys and its values. Own keeps
    // the two arrays out of the identity table, where they would be mistaken for the table.
    Own(keys, table);
    Own(values, table);
  }
  // A table's keys or values array: each entry written by write(key, value).
  template <typename Table, typename Write>
  void EntryArray(const Queued& item, Write&& write) {
    const auto& table = *static_cast<const Table*>(item.object);
    // The arrays have exactly one slot per entry and no spare capacity, unlike those of lists.
    // Keys and values are written by separate walks over the same unchanged table, which is what
    // keeps their positions aligned.
    _out.ObjectArray(item.id, static_cast<std::int32_t>(table.Size()));
    for (const auto& [key, value] : table) write(key, value);
  }
  template <typename V>
  void WorldKeys(const Queued& item) {
    EntryArray<WorldTable<V>>(item, [this](GameWorldID world, const V&) {
      // No address exists for a key, so it cannot be shared: a world that is a key in six tables
      // gives six separate objects.
      Own(Kind::WorldKey, nullptr, static_cast<std::int32_t>(world));
    });
  }

  void Write(const Queued& item) {
    // Writes the one object the entry stands for, under the id it was given when queued. The
    // switch has no default, so a compiler that warns about unhandled enumerators can point out a
    // kind added without a case.
    switch (item.kind) {
      case Kind::StringList:
        return ListObject<StringList>(_l.strings, item, Kind::StringItems);
      case Kind::StringItems: {
        const auto& list = *static_cast<const StringList*>(item.object);
        const std::int32_t capacity = Capacity(list.size());
        _out.StringArray(item.id, capacity);
        for (const std::string& text : list) _out.String(text);
        // Fills the array up to its declared length. With three strings and a capacity of four
        // this is Nulls(1); if the slots were left out, whatever follows in the stream would be
        // read as items.
        return _out.Nulls(capacity - static_cast<std::int64_t>(list.size()));
      }
      case Kind::IntList:
        return ListObject<Int32List>(_l.ints, item, Kind::IntItems);
      case Kind::IntItems: {
        const auto& list = *static_cast<const Int32List*>(item.object);
        const std::int32_t capacity = Capacity(list.size());
        _out.PrimitiveArray(item.id, capacity, NrbfPrimitiveType::Int32);
        for (std::int32_t value : list) Int(value);
        // A primitive array has no per-item records and so no way to mark a null; the spare slots
        // are plain zeros. The reader stops at _size, so these zeros do not turn into missions.
        for (std::size_t i = list.size(); i < static_cast<std::size_t>(capacity); ++i) Int(0);
        return;
      }
      case Kind::CibleList:
        return ListObject<CibleList>(_l.cibles, item, Kind::CibleItems);
      case Kind::CibleItems: {
        const auto& list = *static_cast<const CibleList*>(item.object);
        const std::int32_t capacity = Capacity(list.size());
        _out.TypedArray(item.id, capacity, CibleElement().element);
        for (CibleDefinitionID cible : list) Enum(_l.cible, static_cast<std::int32_t>(cible));
        // Spare slots of an enumeration array hold real boxed values, and each of them uses up an
        // id through Enum. Replacing them by a run of nulls would change the ids that follow.
        for (std::size_t i = list.size(); i < static_cast<std::size_t>(capacity); ++i) {
          Enum(_l.cible, static_cast<std::int32_t>(CibleDefinitionID::None));
        }
        return;
      }
      case Kind::TargetList:
        return ListObject<SavePhotoTargetList>(_l.targets, item, Kind::TargetItems);
      case Kind::TargetItems: {
        const auto& list = *static_cast<const SavePhotoTargetList*>(item.object);
        const std::int32_t capacity = Capacity(list.size());
        _out.TypedArray(item.id, capacity, TargetElement().element);
        // The loop variable is a reference into the record's vector, so the queued address remains
        // valid until the entry is written, provided nobody alters the list meanwhile. Iterating
        // by value would queue the address of a temporary.
        for (const SavePhotoTarget& target : list) Own(Kind::Target, &target);
        return _out.Nulls(capacity - static_cast<std::int64_t>(list.size()));
      }
      case Kind::Target: {
        const auto& target = *static_cast<const SavePhotoTarget*>(item.object);
        _out.ClassHeader(_l.target, item.id);
        Enum(_l.cible, static_cast<std::int32_t>(target.target));
        Float(target.percentVisibleOnImage);
        Float(target.percentVisibleBounds);
        Float(target.centerToCameraCenterDistance);
        return;
      }
      case Kind::PhotoList:
        return ListObject<SavePhotoList>(_l.photos, item, Kind::PhotoItems);
      case Kind::PhotoItems: {
        const auto& list = *static_cast<const SavePhotoList*>(item.object);
        const std::int32_t capacity = Capacity(list.size());
        _out.TypedArray(item.id, capacity, PhotoElement().element);
        std::int64_t nulls = 0;  // an empty slot and the spare capacity make one run
        for (const SavePhotoPtr& photo : list) {
          if (!photo) {
            ++nulls;
            continue;
          }
          // Pending nulls must be written before the next reference, or that photo would move
          // forward into the empty slot. For photo, empty, photo with a capacity of four, the
          // calls are a reference, Nulls(1), a reference and finally Nulls(0 + 4 - 3), which gives
          // four slots.
          _out.Nulls(nulls);
          nulls = 0;
          Shared(Kind::Photo, photo.get());
        }
        return _out.Nulls(nulls + capacity - static_cast<std::int64_t>(list.size()));
      }
      case Kind::Photo: {
        const auto& p = *static_cast<const SavePhoto*>(item.object);
        _out.ClassHeader(_l.photo, item.id);
        // Both lists go through Shared, so a photo whose two fields hold the same list writes it
        // once and refers to it twice.
        Shared(Kind::TargetList, p.listeCiblesDansViseur.get());
        Shared(Kind::TargetList, p.listeAutresCibles.get());
        Enum(_l.cible, static_cast<std::int32_t>(p.mainCible));
        Int(p.externalPhotoID);
        Bool(p.isVide);
        Bool(p.isEnAttente);
        Float(p.x);
        Float(p.y);
        Int(p.id);
        Enum(_l.photoType, static_cast<std::int32_t>(p.type));
        return;
      }
      case Kind::Stats: {
        const auto& stats = *static_cast<const StatsWorld*>(item.object);
        // The six numbers follow in the order of StatsWorldMembers. The address queued for this
        // entry is that of the value inside the table, hence no copy is made.
        _out.ClassHeader(_l.stats, item.id);
        Int(stats.numberOfStartedGames);
        Int(stats.numberOfFinishedGames);
        Int(stats.numberOfFreeGames);
        Int(stats.numberOfFoundAnimals);
        Int(stats.numberOfFoundQuiz);
        Int(stats.numberOfFoundVideos);
        return;
      }
      case Kind::WorldKey:  // a key stands in an untyped place: its own object, not inline
        _out.ClassHeader(_l.world, item.id);
        return Int(item.value);
      case Kind::CommentTable: {
        const auto& table = *static_cast<const CommentTable*>(item.object);
        return TableObject(item.id, Kind::CommentKeys, Kind::CommentValues, &table, table.Size());
      }
      case Kind::CommentKeys:
        return EntryArray<CommentTable>(item, [this](const std::string& name, int32_t) { _out.String(name); });
      case Kind::CommentValues:
        // The values array is an untyped object array, so each count states that it is an int32. A
        // bare Int would leave the reader no means of telling what the slot holds.
        return EntryArray<CommentTable>(item, [this](const std::string&, int32_t count) { _out.TypedInt32(count); });
      case Kind::IntTable:
        return TableObject(item.id, Kind::IntTableKeys, Kind::IntTableValues, item.object, TableOf<int32_t>(item).Size());
      case Kind::IntTableKeys:
        return WorldKeys<int32_t>(item);
      case Kind::IntTableValues:
        return EntryArray<WorldTable<int32_t>>(item, [this](GameWorldID, int32_t value) { _out.TypedInt32(value); });
      case Kind::BoolTable:
        return TableObject(item.id, Kind::BoolTableKeys, Kind::BoolTableValues, item.object, TableOf<bool>(item).Size());
      case Kind::BoolTableKeys:
        return WorldKeys<bool>(item);
      case Kind::BoolTableValues:
        return EntryArray<WorldTable<bool>>(item, [this](GameWorldID, bool value) { _out.TypedBoolean(value); });
      case Kind::StatsTable:
        return TableObject(item.id, Kind::StatsTableKeys, Kind::StatsTableValues, item.object,
                           TableOf<StatsWorld>(item).Size());
      case Kind::StatsTableKeys:
        return WorldKeys<StatsWorld>(item);
      case Kind::StatsTableValues:
        return EntryArray<WorldTable<StatsWorld>>(
            item, [this](GameWorldID, const StatsWorld& stats) { Own(Kind::Stats, &stats); });
      case Kind::AlbumTable:
        return TableObject(item.id, Kind::AlbumTableKeys, Kind::AlbumTableValues, item.object,
                           TableOf<SavePhotoListPtr>(item).Size());
      case Kind::AlbumTableKeys:
        return WorldKeys<SavePhotoListPtr>(item);
      // Not done with EntryArray because a world may have no list, and consecutive missing lists
      // are gathered into one run of nulls. There is no spare capacity, so the call after the loop
      // writes only the nulls still pending.
      case Kind::AlbumTableValues: {
        const auto& table = TableOf<SavePhotoListPtr>(item);
        _out.ObjectArray(item.id, static_cast<std::int32_t>(table.Size()));
        std::int64_t nulls = 0;
        for (const auto& [world, list] : table) {
          if (!list) {
            ++nulls;
            continue;
          }
          _out.Nulls(nulls);
          nulls = 0;
          // The same list may be held by both album tables; it is then written once and referenced
          // from both.
          Shared(Kind::PhotoList, list.get());
        }
        return _out.Nulls(nulls);
      }
    }
  }

  // Held by reference: the queue points into this record, which must outlive Run and stay
  // unmodified during it.
  const SaveGame& _record;
  // Must be declared before _out, whose constructor takes its sizes from here; members are
  // initialized in this order whatever the constructor's list says.
  const Sizes _sizes;
  const StreamLayouts& _l = StreamLayouts::Get();
  plat::NrbfStreamWriter _out;
  Scratch& _scratch;
};

// ---- reading -------------------------------------------------------------------------------

// The node-indexed arrays of the caches below, kept by the thread from one read to the next:
// a large profile needs several, and allocating and freeing them on every load costs more
// than filling them. Arrays that grew unusually large are let go.
class NodeIndexPool {
 public:
  // One pool per thread, so taking and giving arrays needs no lock.
  static NodeIndexPool& Get() {
    thread_local NodeIndexPool pool;
    return pool;
  }

  // The array comes back with the numbers of its last use still in it, or empty when the pool has
  // none. The taker must overwrite it for its own document, as NodeCache::Add does with assign.
  std::vector<std::int32_t> Take() {
    if (_free.empty()) return {};
    std::vector<std::int32_t> index = std::move(_free.back());
    _free.pop_back();
    return index;
  }

  void Give(std::vector<std::int32_t>&& index) {
    constexpr std::size_t kKept = std::size_t{1} << 18;  // entries, so 1 MB an array
    constexpr std::size_t kArrays = 11;                   // one for each cache of a reader
    // An array without storage is not worth a place: a cache that stayed in list mode hands one
    // over. The limit on the count keeps the pool from growing beyond what one reader takes.
    if (index.capacity() == 0 || index.capacity() > kKept || _free.size() >= kArrays) return;
    _free.push_back(std::move(index));
  }

 private:
  std::vector<std::vector<std::int32_t>> _free;
};

// The objects read so far by node, so that an object shared in the stream is one object in
// the record. Few entries are looked up in a list; past that, in an array by node.
template <typename T>
class NodeCache {
 public:
  // nodes is the document's node count. In array mode a node number is used as an index without a
  // check, so it must be below this count and not negative.
  explicit NodeCache(std::size_t nodes) : _nodes(nodes) {}
  ~NodeCache() { NodeIndexPool::Get().Give(std::move(_index)); }
  NodeCache(const NodeCache&) = delete;
  NodeCache& operator=(const NodeCache&) = delete;

  // The result points into _objects and holds only until the next Add, which may move the vector's
  // storage. Shared copies the pointer out at once for this reason.
  const std::shared_ptr<T>* Find(std::int32_t node) const {
    if (!_index.empty()) {
      const std::int32_t at = _index[static_cast<std::size_t>(node)];
      // A negative entry marks a node that has not been read yet.
      return at < 0 ? nullptr : &_objects[static_cast<std::size_t>(at)];
    }
    for (std::size_t i = 0; i < _keys.size(); ++i) {
      if (_keys[i] == node) return &_objects[i];
    }
    return nullptr;
  }

  void Add(std::int32_t node, std::shared_ptr<T> object) {
    _keys.push_back(node);
    _objects.push_back(std::move(object));
    // The ninth object switches the cache to array mode: with kListed at 8, _keys.size() is 9 on
    // that call, and the index is filled from all nine keys, including the one just added. Later
    // calls take the first branch and set a single slot. A node must be added once only, which
    // Shared ensures by calling Find first.
    if (!_index.empty()) {
      _index[static_cast<std::size_t>(node)] = static_cast<std::int32_t>(_keys.size() - 1);
    } else if (_keys.size() > kListed) {
      _index = NodeIndexPool::Get().Take();
      _index.assign(_nodes, -1);
      for (std::size_t i = 0; i < _keys.size(); ++i) {
        _index[static_cast<std::size_t>(_keys[i])] = static_cast<std::int32_t>(i);
      }
    }
  }

 private:
  static constexpr std::size_t kListed = 8;
  std::size_t _nodes;
  std::vector<std::int32_t> _keys;
  std::vector<std::shared_ptr<T>> _objects;
  std::vector<std::int32_t> _index;  // node -> entry, once there are many
};

// The fields of each class, numbered in the order the names are listed.
enum class Cls : std::uint8_t {
  // Other is the starting value for a class whose name is not recognized, and it makes LayoutFault
  // refuse the stream.
  Other, SaveGame, SavePhoto, SavePhotoTarget, StatsWorld, GameWorldID, CibleDefinitionID,
  SavePhotoType, Difficulty, Hashtable, List,
};

// The names of a member table, in its order (views of the table's own strings).
std::vector<std::string_view> NamesOf(const std::vector<NrbfMember>& members) {
  // The views stay valid only as long as the table does. The callers pass the function-local
  // static tables, which last for the program; a temporary vector would leave dangling names.
  std::vector<std::string_view> names;
  names.reserve(members.size());
  for (const NrbfMember& member : members) names.emplace_back(member.name);
  return names;
}

const std::vector<std::string_view>& FieldNames(Cls cls) {
  static const std::vector<std::string_view> none;
  static const std::vector<std::string_view> game = NamesOf(SaveGameMembers());
  static const std::vector<std::string_view> photo = NamesOf(SavePhotoMembers());
  static const std::vector<std::string_view> target = NamesOf(SavePhotoTargetMembers());
  static const std::vector<std::string_view> stats = NamesOf(StatsWorldMembers());
  switch (cls) {
    case Cls::SaveGame: return game;
    case Cls::SavePhoto: return photo;
    case Cls::SavePhotoTarget: return target;
    case Cls::StatsWorld: return stats;
    // Enumerations, tables and lists have no numbered fields. Their few members are found through
    // first and second of LayoutInfo.
    default: return none;
  }
}

// The field numbers below follow the member tables' order.
enum GameField : int {
  // Each number is a position in SaveGameMembers, not a free choice: Describe stores the position
  // at which it found the name, and DocReader::Game switches on it. A new entry must stand at the
  // same place in both.
  kLanguageForInstruction, kBakLanguageForInstruction, kLanguageForName, kLanguageOrderForName,
  kDifficultyLevel, kPlayerName, kPlayerIconeId, kUnlockedComments, kLastWorldVariationPlayed,
  kStatsWorlds, kIsCameraUnlocked, kIsAlbumPhotoModified, kIsAlbumEditionUnlocked,
  kIsPuzzleUnlocked, kAlbumPhotos, kAlbumPhotosEnAttente, kUnlockedTargetsList,
  kIsTutoCarteDone, kUserId, kLastPhotoId, kDonedMissionsList, kPhotoQuality, kVideoQuality,
  kGameQuality, kLanguageSubtitle, kNumberOfAppLaunch,
};
// The same rule applies to SavePhotoMembers here and to SavePhotoTargetMembers below.
enum PhotoField : int { kViseur, kAutres, kMainCible, kExternalPhotoID, kIsVide, kIsEnAttente, kX, kY, kId, kType };
enum TargetField : int { kTarget, kOnImage, kBounds, kDistance };

// What a class of the stream is to us, worked out once per class record.
struct LayoutInfo {
  Cls cls = Cls::Other;
  // One int8 per member is enough as long as a class has at most 128 members; the largest here has
  // 26.
  std::vector<std::int8_t> fields;  // per member: its field number, or -1 for a member we skip
  // The first member of a name, or -1: value__ of an enumeration, Keys and Values of a
  // table, _items and _size of a list.
  int first = -1;
  int second = -1;
};

int FirstMember(const plat::NrbfDocLayout& layout, std::string_view name) {
  for (std::size_t i = 0; i < layout.members.size(); ++i) {
    // Names are compared, not positions, so the members of a table or list may come in another
    // order than the writers use.
    if (layout.members[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

LayoutInfo Describe(const plat::NrbfDocLayout& layout) {
  // The table holds pointers to the name constants, so that no string is copied for it.
  static const std::pair<const std::string*, Cls> kClasses[] = {
      {&kSaveGame, Cls::SaveGame},       {&kSavePhoto, Cls::SavePhoto},
      {&kSavePhotoTarget, Cls::SavePhotoTarget}, {&kStatsWorld, Cls::StatsWorld},
      {&kGameWorldID, Cls::GameWorldID}, {&kCibleDefinitionID, Cls::CibleDefinitionID},
      {&kSavePhotoType, Cls::SavePhotoType}, {&kDifficulty, Cls::Difficulty}};
  LayoutInfo info;
  for (const auto& [name, cls] : kClasses) {
    if (layout.name == *name) info.cls = cls;
  }
  if (layout.name == NrbfSystemTypes::kHashtable) info.cls = Cls::Hashtable;
  // A list is recognized by the start of its class name, whatever its element type. Whether the
  // items fit is decided as they are read, by the item reader of the field that holds the list.
  if (layout.name.starts_with(NrbfSystemTypes::kListPrefix)) info.cls = Cls::List;
  const std::vector<std::string_view>& names = FieldNames(info.cls);
  // Matching by name lets a stream list its members in another order. If target came last of the
  // four members of a photo target, fields[3] would be 0 and the value would still reach
  // out.target. A name we do not know keeps -1.
  info.fields.assign(layout.members.size(), -1);
  for (std::size_t i = 0; i < layout.members.size(); ++i) {
    for (std::size_t f = 0; f < names.size(); ++f) {
      if (layout.members[i].name == names[f]) info.fields[i] = static_cast<std::int8_t>(f);
    }
  }
  switch (info.cls) {
    case Cls::Hashtable:
      info.first = FirstMember(layout, "Keys");
      info.second = FirstMember(layout, "Values");
      break;
    case Cls::List:
      info.first = FirstMember(layout, "_items");
      info.second = FirstMember(layout, "_size");
      break;
    case Cls::Other:
    case Cls::SaveGame:
    case Cls::SavePhoto:
    case Cls::SavePhotoTarget:
    case Cls::StatsWorld:
      break;
    default:  // the enumerations
      info.first = FirstMember(layout, NrbfSystemTypes::kEnumValueMember);
      break;
  }
  return info;
}

// Whether a member's type in the stream is the one asked for.
bool SameType(const plat::NrbfDocType& type, const NrbfMemberType& expected) {
  // The four parts must all agree. Comparing the class name alone would let a member of an equally
  // named class from another library pass.
  return type.binary == expected.binary && type.primitive == expected.primitive &&
         type.className == expected.className && type.library == expected.library;
}

// Why a class of the stream is not one a record holds, or nothing: only the record's own
// classes, each with exactly its own members (every name once, nothing more) and their types,
// so a damaged name is a damaged file, never a member silently left out.
std::optional<std::string> LayoutFault(const plat::NrbfDocLayout& layout, Cls cls) {
  const std::string name(layout.name);
  std::vector<NrbfMember> expected;
  // A stream may declare a class without member types. Its names are still checked here, while
  // wrong values show up only when the field is read.
  bool checkTypes = layout.hasTypes;
  switch (cls) {
    case Cls::Other: return "class '" + name + "' is not part of a save record";
    case Cls::SaveGame: expected = SaveGameMembers(); break;
    case Cls::SavePhoto: expected = SavePhotoMembers(); break;
    case Cls::SavePhotoTarget: expected = SavePhotoTargetMembers(); break;
    case Cls::StatsWorld: expected = StatsWorldMembers(); break;
    case Cls::Hashtable: expected = NrbfSystemTypes::HashtableMembers(); break;
    case Cls::List:
      // The items' type follows the element type named in the class name; _size and
      // _version are checked.
      expected = {{"_items", NrbfMemberType::Of(NrbfBinaryType::Object)},
                  {"_size", Int32Type()},
                  {"_version", Int32Type()}};
      break;
    default: expected = EnumMembers(); break;
  }
  const bool isOwn = cls != Cls::Hashtable && cls != Cls::List;
  // The check goes both ways. A record class has to come from the game's library and a system
  // class must name none, so neither can pose as the other by its name alone.
  if (isOwn && layout.library != kLib) return "class '" + name + "' of an unknown library";
  if (!isOwn && !layout.library.empty()) return "class '" + name + "' of an unknown library";
  for (std::size_t i = 0; i < layout.members.size(); ++i) {
    const plat::NrbfDocMember& given = layout.members[i];
    const NrbfMember* match = nullptr;
    for (const NrbfMember& member : expected) {
      if (given.name == member.name) match = &member;
    }
    if (match == nullptr) return "class '" + name + "' has an unknown member '" + std::string(given.name) + "'";
    // Compares with the members before this one only, so the second occurrence is the one
    // reported.
    for (std::size_t j = 0; j < i; ++j) {
      if (layout.members[j].name == given.name) return "class '" + name + "' has member '" + match->name + "' twice";
    }
    const bool isItems = cls == Cls::List && match->name == "_items";
    if (checkTypes && !isItems && !SameType(given.type, match->type)) {
      return "member " + name + "." + match->name + " has an unexpected type";
    }
  }
  // By now each given member is known and occurs once, so the counts can differ only because some
  // are missing; the loop exists to name the first of them. With three of the four members of a
  // photo target, it returns the absent one.
  if (layout.members.size() != expected.size()) {
    for (const NrbfMember& member : expected) {
      bool found = false;
      for (const plat::NrbfDocMember& given : layout.members) found = found || given.name == member.name;
      if (!found) return "class '" + name + "' lacks member '" + member.name + "'";
    }
  }
  return std::nullopt;
}

class DocReader {
 public:
  explicit DocReader(const plat::NrbfDocument& doc)
      : _d(doc),
        _stringLists(doc.Size()), _intLists(doc.Size()), _cibleLists(doc.Size()),
        _targetLists(doc.Size()), _photos(doc.Size()), _photoLists(doc.Size()),
        _commentTables(doc.Size()), _intTables(doc.Size()), _boolTables(doc.Size()),
        _statsTables(doc.Size()), _albumTables(doc.Size()) {
    // Filled in the document's order, because a class node refers to its layout by index and Info
    // uses that index directly on this vector. The document is held by reference and must outlive
    // the reader.
    _layouts.reserve(doc.LayoutCount());
    for (std::size_t i = 0; i < doc.LayoutCount(); ++i) {
      _layouts.push_back(Describe(doc.Layout(static_cast<std::int32_t>(i))));
    }
  }

  SaveGamePtr Load(std::string* error) {
    // The classes are judged before any object is read, and all of them, including those the root
    // does not lead to. This is what lets Fields skip a member numbered -1: after this check a
    // record class has no such member.
    for (std::size_t i = 0; i < _layouts.size(); ++i) {
      const std::optional<std::string> fault = LayoutFault(_d.Layout(static_cast<std::int32_t>(i)), _layouts[i].cls);
      if (fault) {
        if (error != nullptr) *error = *fault;
        return nullptr;
      }
    }
    auto record = std::make_shared<SaveGame>();
    if (!Game(NrbfValue::Node(_d.Root()), *record)) {
      // The record is dropped whole on a failure, so callers get a complete record or a null
      // pointer, not one with some fields read. A null error pointer is allowed and just loses the
      // reason.
      if (error != nullptr) *error = _error;
      return nullptr;
    }
    return record;
  }

 private:
  using Node = plat::NrbfDocNode;
  using Values = std::span<const NrbfValue>;

  bool Fail(const std::string& why) {
    // The first message wins. Failures are reported from the inside out: a bad
    // percentVisibleBounds is recorded for the photo target, and the photo and the game around it
    // then call Fail as well without replacing it. The message thus names the innermost member at
    // fault.
    if (_error.empty()) _error = why;
    return false;
  }

  // For class nodes only, where info is a layout index. ClassNamed checks the kind of the node
  // before it calls this.
  const LayoutInfo& Info(const Node& node) const { return _layouts[static_cast<std::size_t>(node.info)]; }

  // The class node of the value when it is of that class.
  const Node* ClassNamed(const NrbfValue& value, Cls cls) const {
    const Node* node = _d.NodeOf(value, plat::NrbfDocKind::Class);
    return node != nullptr && Info(*node).cls == cls ? node : nullptr;
  }

  bool MemberFailed(const Node& node, std::size_t member) {
    // member is the position in the stream's class, not our field number, since the name is taken
    // from the stream's layout.
    const plat::NrbfDocLayout& layout = _d.Layout(node.info);
    return Fail("member " + std::string(layout.name) + "." + std::string(layout.members[member].name) +
                " has an unexpected type");
  }

  // A primitive of the type `as` reads (AsInt32, AsBoolean, AsSingle).
  template <typename T, typename As>
  static bool ReadPrimitive(const NrbfValue& value, T& out, As as) {
    if (value.kind != NrbfValue::Kind::Primitive) return false;
    auto v = (value.primitive.*as)();
    // The conversion refuses a value of another type, and out is left untouched in that case.
    if (!v) return false;
    out = *v;
    return true;
  }
  static bool ReadInt(const NrbfValue& value, int32_t& out) {
    return ReadPrimitive(value, out, &NrbfPrimitive::AsInt32);
  }
  static bool ReadBool(const NrbfValue& value, bool& out) {
    return ReadPrimitive(value, out, &NrbfPrimitive::AsBoolean);
  }
  static bool ReadFloat(const NrbfValue& value, float& out) {
    return ReadPrimitive(value, out, &NrbfPrimitive::AsSingle);
  }
  bool ReadString(const NrbfValue& value, std::string& out) const {
    // A null string is read as an empty one, so null and empty are no longer distinct after
    // loading. Keys and list items use ReadText, which refuses the null.
    if (value.IsNull()) {
      out.clear();
      return true;
    }
    const Node* text = _d.NodeOf(value, plat::NrbfDocKind::String);
    if (text == nullptr) return false;
    // The text is copied, which matters because the document is reused by the next read on this
    // thread.
    out.assign(_d.Text(*text));
    return true;
  }
  // A string that is not null.
  bool ReadText(const NrbfValue& value, std::string& out) const { return !value.IsNull() && ReadString(value, out); }

  // A boxed enumeration of that class with an int32 value__.
  template <typename E>
  bool ReadEnum(const NrbfValue& value, Cls cls, E& out) const {
    const Node* node = ClassNamed(value, cls);
    if (node == nullptr) return false;
    const int member = Info(*node).first;
    if (member < 0 || static_cast<std::uint32_t>(member) >= node->count) return false;
    std::int32_t v = 0;
    if (!ReadInt(_d.Values(*node)[static_cast<std::size_t>(member)], v)) return false;
    // The number is taken as it stands. One that E does not list passes through here, so code that
    // switches on the result needs to cope with it.
    out = static_cast<E>(v);
    return true;
  }
  bool World(const NrbfValue& value, GameWorldID& out) const { return ReadEnum(value, Cls::GameWorldID, out); }
  bool Cible(const NrbfValue& value, CibleDefinitionID& out) const {
    return ReadEnum(value, Cls::CibleDefinitionID, out);
  }

  // The value of a class's member by its index, or nothing.
  const NrbfValue* MemberAt(const Node& node, int member) const {
    // The index comes from FirstMember and is -1 when the name was absent; the second test covers
    // an object with fewer values than its class has members.
    if (member < 0 || static_cast<std::uint32_t>(member) >= node.count) return nullptr;
    return &_d.Values(node)[static_cast<std::size_t>(member)];
  }

  // A shared object: built once per node, the same pointer for every later use. A null
  // value leaves the field as it is. A new record's own empty object (held nowhere else) is
  // filled in place rather than replaced.
  template <typename T, typename Build>
  bool Shared(const NrbfValue& value, NodeCache<T>& cache, std::shared_ptr<T>& out, Build&& build) {
    // Null is a success here. A field then keeps what a new SaveGame put there, or stays a null
    // pointer if it had none.
    if (value.IsNull()) return true;
    if (!value.IsNode()) return false;
    if (const std::shared_ptr<T>* found = cache.Find(value.node)) {
      // The object was built and checked when the node was first met, so it is used without
      // looking at the stream again.
      out = *found;
      return true;
    }
    // Reuse is limited to an object that nobody else holds and that is empty. Filling one that
    // already has entries would mix old and new, and filling one held elsewhere would change the
    // other holder's data. The count is tested before this line makes its own copy of the pointer.
    std::shared_ptr<T> object = out && out.use_count() == 1 && IsEmpty(*out) ? out : std::make_shared<T>();
    // Added before build runs, so a node that led back to itself would find this object and not
    // recurse. If build fails, the cache keeps a half-filled object, but the failure climbs up to
    // Load and the record is given up.
    cache.Add(value.node, object);
    if (!build(*object)) return false;
    out = std::move(object);
    return true;
  }
  template <typename T>
  static bool IsEmpty(const std::vector<T>& list) { return list.empty(); }
  template <typename K, typename V>
  static bool IsEmpty(const SaveTable<K, V>& table) { return table.Empty(); }
  // A photo has no notion of empty, so a node read for the first time gets a new object.
  static bool IsEmpty(const SavePhoto&) { return false; }

  // The used elements of a generic list (the first _size items); a null among them refuses it.
  bool ListItems(const NrbfValue& value, Values& items) const {
    const Node* list = ClassNamed(value, Cls::List);
    if (list == nullptr) return false;
    const NrbfValue* itemsValue = MemberAt(*list, Info(*list).first);
    const NrbfValue* sizeValue = MemberAt(*list, Info(*list).second);
    if (itemsValue == nullptr || sizeValue == nullptr) return false;
    std::int32_t size = 0;
    if (!ReadInt(*sizeValue, size) || size < 0) return false;
    const Node* array = _d.NodeOf(*itemsValue, plat::NrbfDocKind::Array);
    // length is the declared number of slots and count the number of stored values, which is
    // smaller when nulls come as a run. With five items and a capacity of eight, the stream holds
    // five references and one run of three: length 8, count 6, and a _size of 5 passes. Bounding
    // the size by count also keeps a damaged _size from asking for an enormous reserve in List.
    if (array == nullptr || size > array->length || static_cast<std::uint32_t>(size) > array->count) return false;
    items = _d.Values(*array).first(static_cast<std::size_t>(size));
    for (const NrbfValue& item : items) {
      // A run of nulls is one stored value for several slots. By refusing nulls among the used
      // items, the value at index i is certain to be item i.
      if (item.IsNull()) return false;
    }
    return true;
  }

  template <typename T, typename Item>
  bool List(const NrbfValue& value, NodeCache<std::vector<T>>& cache, std::shared_ptr<std::vector<T>>& out,
            Item&& item) {
    return Shared(value, cache, out, [&](std::vector<T>& list) {
      Values items;
      if (!ListItems(value, items)) return false;
      // Each entry is read in place; a failure drops the whole record, partial entry and all.
      list.reserve(items.size());
      for (const NrbfValue& element : items) {
        // The new element's reference is valid during the call because the space was reserved
        // above and item does not add to this list.
        if (!item(element, list.emplace_back())) return false;
      }
      return true;
    });
  }

  // The entries of a hash table in stream order; keys are never null, values may come in
  // runs of nulls.
  template <typename K, typename V, typename Key, typename Item>
  bool Table(const NrbfValue& value, NodeCache<SaveTable<K, V>>& cache, std::shared_ptr<SaveTable<K, V>>& out,
             Key&& key, Item&& item) {
    return Shared(value, cache, out, [&](SaveTable<K, V>& table) {
      const Node* node = ClassNamed(value, Cls::Hashtable);
      if (node == nullptr) return false;
      const NrbfValue* keysValue = MemberAt(*node, Info(*node).first);
      const NrbfValue* valuesValue = MemberAt(*node, Info(*node).second);
      if (keysValue == nullptr || valuesValue == nullptr) return false;
      const Node* keys = _d.NodeOf(*keysValue, plat::NrbfDocKind::Array);
      const Node* values = _d.NodeOf(*valuesValue, plat::NrbfDocKind::Array);
      // Both arrays must be untyped and of equal length, as pairs are formed by position. Equal
      // count and length for the keys means that no run of several nulls hides among them; a
      // single null is caught in the loop.
      if (keys == nullptr || values == nullptr || keys->arrayKind != plat::NrbfArrayKind::Object ||
          values->arrayKind != plat::NrbfArrayKind::Object || keys->length != values->length ||
          static_cast<std::int64_t>(keys->count) != keys->length) {
        return false;
      }
      // Stands in for the slots of a run after its first, which have no stored value of their own.
      static const NrbfValue kNull = NrbfValue::Null();
      const Values valueItems = _d.Values(*values);
      std::size_t valueIndex = 0;
      std::int32_t nullsLeft = 0;
      for (const NrbfValue& keyValue : _d.Values(*keys)) {
        if (keyValue.IsNull()) return false;
        const NrbfValue* itemValue = &kNull;
        // Expands runs while the keys advance one by one. For a run of three nulls, the first key
        // reads the stored null and sets nullsLeft to 2; the next two keys take kNull and count it
        // down to 0; the fourth reads the next stored value. Without this, the values behind a run
        // would be paired with earlier keys.
        if (nullsLeft > 0) {
          --nullsLeft;
        } else {
          if (valueIndex >= valueItems.size()) return false;
          itemValue = &valueItems[valueIndex++];
          if (itemValue->IsNull()) nullsLeft = itemValue->nullCount - 1;
        }
        K k{};
        V v{};
        // Whether a null value is acceptable is left to the item reader: ReadInt and ReadBool
        // refuse it, while Photos turns it into an empty list.
        if (!key(keyValue, k) || !item(*itemValue, v)) return false;
        if (!table.Add(k, std::move(v))) return Fail("a table holds the same key twice");
      }
      return true;
    });
  }

  // Each member of a class node read by readField(field number, value) (members we skip
  // have the number -1); a member it refuses refuses the object.
  template <typename ReadField>
  bool Fields(const Node& node, ReadField&& readField) {
    const LayoutInfo& info = Info(node);
    const Values values = _d.Values(node);
    for (std::size_t i = 0; i < values.size(); ++i) {
      // i is the position in the stream, and info.fields translates it to our number, which is
      // what makes the stream's member order irrelevant.
      if (!readField(info.fields[i], values[i])) return MemberFailed(node, i);
    }
    return true;
  }

  bool Target(const NrbfValue& value, SavePhotoTarget& out) {
    const Node* node = ClassNamed(value, Cls::SavePhotoTarget);
    if (node == nullptr) return false;
    return Fields(*node, [&](int field, const NrbfValue& v) {
      switch (field) {
        case kTarget: return Cible(v, out.target);
        case kOnImage: return ReadFloat(v, out.percentVisibleOnImage);
        case kBounds: return ReadFloat(v, out.percentVisibleBounds);
        case kDistance: return ReadFloat(v, out.centerToCameraCenterDistance);
        default: return true;
      }
    });
  }

  bool Targets(const NrbfValue& value, SavePhotoTargetListPtr& out) {
    return List(value, _targetLists, out, [this](const NrbfValue& v, SavePhotoTarget& t) { return Target(v, t); });
  }

  bool Photo(const NrbfValue& value, SavePhotoPtr& out) {
    if (value.IsNull()) return false;  // an album holds no empty slots
    // A photo met again returns the object from the first meeting, which restores the sharing the
    // writer recorded.
    return Shared(value, _photos, out, [&](SavePhoto& photo) {
      const Node* node = ClassNamed(value, Cls::SavePhoto);
      if (node == nullptr) return false;
      return Fields(*node, [&](int field, const NrbfValue& v) {
        switch (field) {
          case kViseur: return Targets(v, photo.listeCiblesDansViseur);
          case kAutres: return Targets(v, photo.listeAutresCibles);
          case kMainCible: return Cible(v, photo.mainCible);
          case kExternalPhotoID: return ReadInt(v, photo.externalPhotoID);
          case kIsVide: return ReadBool(v, photo.isVide);
          case kIsEnAttente: return ReadBool(v, photo.isEnAttente);
          case kX: return ReadFloat(v, photo.x);
          case kY: return ReadFloat(v, photo.y);
          case kId: return ReadInt(v, photo.id);
          case kType: return ReadEnum(v, Cls::SavePhotoType, photo.type);
          default: return true;
        }
      });
    });
  }

  bool Photos(const NrbfValue& value, SavePhotoListPtr& out) {
    if (value.IsNull()) {
      // A world without a list gets an empty one, so after loading the album tables contain no
      // null lists. Saving such a record again writes a list object where the old stream had a
      // null.
      out = std::make_shared<SavePhotoList>();
      return true;
    }
    return List(value, _photoLists, out, [this](const NrbfValue& v, SavePhotoPtr& p) { return Photo(v, p); });
  }

  bool Stats(const NrbfValue& value, StatsWorld& out) {
    const Node* node = ClassNamed(value, Cls::StatsWorld);
    if (node == nullptr) return false;
    // Indexed by field number, so the order is that of StatsWorldMembers. A number below zero is
    // tested before the array is touched.
    int32_t* fields[] = {&out.numberOfStartedGames, &out.numberOfFinishedGames, &out.numberOfFreeGames,
                         &out.numberOfFoundAnimals, &out.numberOfFoundQuiz,     &out.numberOfFoundVideos};
    return Fields(*node, [&](int field, const NrbfValue& v) { return field < 0 || ReadInt(v, *fields[field]); });
  }

  bool Game(const NrbfValue& value, SaveGame& g) {
    const Node* node = ClassNamed(value, Cls::SaveGame);
    if (node == nullptr) return Fail("the root object is no " + kSaveGame);
    // Used for the language order and the comment keys, where a null is refused. The record's own
    // strings call ReadString and accept it.
    auto text = [this](const NrbfValue& v, std::string& s) { return ReadText(v, s); };
    auto ints = [](const NrbfValue& v, int32_t& i) { return ReadInt(v, i); };
    auto bools = [](const NrbfValue& v, bool& b) { return ReadBool(v, b); };
    auto world = [this](const NrbfValue& v, GameWorldID& w) { return World(v, w); };
    auto stats = [this](const NrbfValue& v, StatsWorld& s) { return Stats(v, s); };
    auto photos = [this](const NrbfValue& v, SavePhotoListPtr& p) { return Photos(v, p); };
    auto cible = [this](const NrbfValue& v, CibleDefinitionID& c) { return Cible(v, c); };
    return Fields(*node, [&](int field, const NrbfValue& v) {
      switch (field) {
        case kLanguageForInstruction: return ReadString(v, g.languageForInstruction);
        case kBakLanguageForInstruction: return ReadString(v, g.bakLanguageForInstruction);
        case kLanguageForName: return ReadString(v, g.languageForName);
        case kLanguageOrderForName: return List(v, _stringLists, g.languageOrderForName, text);
        case kDifficultyLevel: return ReadEnum(v, Cls::Difficulty, g.difficultyLevel);
        case kPlayerName: return ReadString(v, g.playerName);
        case kPlayerIconeId: return ReadInt(v, g.playerIconeId);
        case kUnlockedComments: return Table(v, _commentTables, g.unlockedComments, text, ints);
        case kLastWorldVariationPlayed: return Table(v, _intTables, g.lastWorldVariationPlayed, world, ints);
        case kStatsWorlds: return Table(v, _statsTables, g.statsWorlds, world, stats);
        // The four flag tables share one cache, as the album tables below share theirs, so two
        // fields that referred to one table in the saved record refer to one table again.
        case kIsCameraUnlocked: return Table(v, _boolTables, g.isCameraUnlocked, world, bools);
        case kIsAlbumPhotoModified: return Table(v, _boolTables, g.isAlbumPhotoModified, world, bools);
        case kIsAlbumEditionUnlocked: return Table(v, _boolTables, g.isAlbumEditionUnlocked, world, bools);
        case kIsPuzzleUnlocked: return Table(v, _boolTables, g.isPuzzleUnlocked, world, bools);
        case kAlbumPhotos: return Table(v, _albumTables, g.albumPhotos, world, photos);
        case kAlbumPhotosEnAttente: return Table(v, _albumTables, g.albumPhotosEnAttente, world, photos);
        case kUnlockedTargetsList: return List(v, _cibleLists, g.unlockedTargetsList, cible);
        case kIsTutoCarteDone: return ReadBool(v, g.isTutoCarteDone);
        case kUserId: return ReadInt(v, g.userId);
        case kLastPhotoId: return ReadInt(v, g.lastPhotoId);
        case kDonedMissionsList: return List(v, _intLists, g.donedMissionsList, ints);
        case kPhotoQuality: return ReadInt(v, g.photoQuality);
        case kVideoQuality: return ReadInt(v, g.videoQuality);
        case kGameQuality: return ReadInt(v, g.gameQuality);
        case kLanguageSubtitle: return ReadString(v, g.languageSubtitle);
        case kNumberOfAppLaunch: return ReadInt(v, g.numberOfAppLaunch);
        default: return true;
      }
    });
  }

  const plat::NrbfDocument& _d;
  // Stays empty until the first failure, which is how Fail knows whether to store its message.
  std::string _error;
  std::vector<LayoutInfo> _layouts;  // by the document's layout index
  // One cache for each object type. The node number alone does not tell the type, so keeping them
  // apart means a node is returned only as the type it was built as.
  NodeCache<StringList> _stringLists;
  NodeCache<Int32List> _intLists;
  NodeCache<CibleList> _cibleLists;
  NodeCache<SavePhotoTargetList> _targetLists;
  NodeCache<SavePhoto> _photos;
  NodeCache<SavePhotoList> _photoLists;
  NodeCache<CommentTable> _commentTables;
  NodeCache<WorldTable<int32_t>> _intTables;
  NodeCache<WorldTable<bool>> _boolTables;
  NodeCache<WorldTable<StatsWorld>> _statsTables;
  NodeCache<WorldTable<SavePhotoListPtr>> _albumTables;
};

}  // namespace

std::vector<std::uint8_t> SaveFileFormat::Write(const SaveGame& record) {
  // The writer lives for this one expression, so the thread's scratch memory is free again when
  // the call returns.
  return StreamWriter(record).Run();
}

// The same record as nodes. It shares the member tables with Write but has its own walk, so a
// change to the format has to be made in both.
NrbfGraph SaveFileFormat::Graph(const SaveGame& record) { return GraphWriter().Build(record); }

SaveGamePtr SaveFileFormat::Read(std::span<const std::uint8_t> bytes, std::string* error) {
  // The document's arrays are kept by the thread from one read to the next (a large profile
  // otherwise costs fresh pages on every load), unless a stream made them unusually large.
  thread_local plat::NrbfDocument document;
  // 8388608 bytes. A document at or below this size keeps its memory for the next read.
  constexpr std::size_t kKeptBytes = std::size_t{8} << 20;
  struct Release {
    plat::NrbfDocument& document;
    // Runs on each way out, including a refused stream, and after the reader that refers to the
    // document is gone. The returned record has its own strings and lists, so replacing the
    // document here does not affect it.
    ~Release() {
      if (document.CapacityBytes() > kKeptBytes) document = plat::NrbfDocument();
    }
  } release{document};
  std::string why;
  // Parsing errors and errors of content are reported through the same string, which is written
  // only on failure; a caller should test the returned pointer and not the text.
  if (!plat::NrbfReader::ReadDocument(bytes, document, &why)) {
    if (error != nullptr) *error = why;
    return nullptr;
  }
  return DocReader(document).Load(error);
}
