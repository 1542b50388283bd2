// The quiz's pictures show what the quiz asks. For every animal of every question picture (a
// detail photo of the facts database) and of every quiz picture, each property the quiz can ask
// of it and a picture can show (it flies, swims, has horns, a long neck, feathers, fur, two or
// four legs, armour, a crest, a frill, tusks, a beak, a sail) is drawn exactly when the database
// says it has it: read from the animal table, whose archetype and features the pictures draw.
// Every comparison the quiz can make between two animals of a question picture is seen in it
// (where each animal stands, as tools/content_gen lists it in quiz_pictures.json): the longer one
// is drawn wider, the bigger one covers more of the picture. And every animal stands whole
// inside its picture, beside the others, large enough to be made out.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/file_util.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = SAFARI_CONTENT_DIR;
const fs::path kGenerated = SAFARI_GENERATED_DIR;
constexpr int kBorder = 10;        // the white frame of a picture
constexpr int kSmallestSide = 40;  // pixels across or up the smallest animal
constexpr double kLongerBy = 1.1;   // how much wider the longer animal is drawn, at least
constexpr double kBiggerBy = 1.2;   // how much more of the picture the bigger one covers, at least

nlohmann::json ReadJson(const fs::path& path) {
  return nlohmann::json::parse(plat::ReadWholeFile(path.string()).value_or(""), nullptr, false);
}

bool IsOneOf(const std::string& value, const std::set<std::string>& values) { return values.count(value) > 0; }

// How many legs the picture stands the animal on (0: it flies, swims or crawls).
int DrawnLegs(const std::string& kind) {
  if (IsOneOf(kind, {"pterosaur", "insect", "plesiosaur", "marine_reptile", "shark", "ichthyosaur", "turtle", "snake",
                     "myriapod"}))
    return 0;
  if (IsOneOf(kind, {"prosauropod", "tyrannosaur", "theropod", "spinosaur", "raptor", "ornithomimid", "oviraptorosaur",
                     "therizinosaur", "early_bird", "terror_bird", "pachycephalosaur", "small_ornithischian", "ground_sloth",
                     "early_human"}))
    return 2;
  return 4;
}

// Whether the animal's picture shows the property (the facts database's property ids); none
// for a property no picture shows (what it eats, its family, its eggs, its time).
std::optional<bool> Drawn(const nlohmann::json& record, int property) {
  const std::string kind = record.value("archetype", "");
  const nlohmann::json features = record.value("features", nlohmann::json::object());
  auto has = [&](const char* name) {
    const auto it = features.find(name);
    return it != features.end() && ((it->is_number() && it->get<double>() > 0) || (it->is_string() && !it->get<std::string>().empty()));
  };
  auto is = [&](const char* name, const std::set<std::string>& values) {
    const auto it = features.find(name);
    return it != features.end() && it->is_string() && values.count(it->get<std::string>()) > 0;
  };
  switch (property) {
    case 3: return IsOneOf(kind, {"pterosaur", "insect"});
    case 4: return IsOneOf(kind, {"plesiosaur", "marine_reptile", "shark", "ichthyosaur", "turtle"});
    case 5: return has("horns") || is("hornKind", {"brow"});
    case 6: {
      // Long-necked kinds, unless the animal has a neck of its own (the pictures' units: the
      // longest animal of a world stands 256 high; a long neck is 50 or more).
      if (const auto neck = record.find("neck"); neck != record.end() && neck->contains("length"))
        return (*neck)["length"].get<double>() >= 50;
      return IsOneOf(kind, {"sauropod", "plesiosaur", "marine_reptile", "ornithomimid", "therizinosaur", "terror_bird"});
    }
    case 7: return has("feathers");
    case 8: return has("fur");
    case 9: return DrawnLegs(kind) == 2;
    case 10: return DrawnLegs(kind) == 4;
    case 11: return is("back", {"studs", "plates", "spikes", "shell"}) || is("tail", {"club", "spiked_club"});
    case 12: return has("crest");
    case 13: return has("frill");
    case 14: return has("tusks");
    case 15: return has("beak");
    case 16: return is("back", {"sail"});
    default: return std::nullopt;
  }
}

class Facts {
 public:
  Facts() { sqlite3_open_v2((kGenerated / "facts" / "facts.db").c_str(), &_db, SQLITE_OPEN_READONLY, nullptr); }
  ~Facts() { sqlite3_close(_db); }
  Facts(const Facts&) = delete;
  Facts& operator=(const Facts&) = delete;

  // The text and integer columns of every row, as text.
  std::vector<std::vector<std::string>> Rows(const char* sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(_db);
      return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        const auto* text = sqlite3_column_text(statement, c);
        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
      rows.push_back(row);
    }
    sqlite3_finalize(statement);
    return rows;
  }

 private:
  sqlite3* _db = nullptr;
};

struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0, area = 0;
  bool whole = false;
};

Box BoxOf(const nlohmann::json& b) {
  return {b[0].get<int>(), b[1].get<int>(), b[2].get<int>(), b[3].get<int>(), b[4].get<int>(), b.size() > 5 && b[5] == 1};
}

// The pictures by file name: the animals they show, with where each stands.
struct Picture {
  std::vector<std::string> members;
  std::vector<Box> boxes;
  int width = 0, height = 0;
};

std::map<std::string, Picture> ReadPictures() {
  std::map<std::string, Picture> pictures;
  const nlohmann::json list = ReadJson(kGenerated / "pictures" / "quiz_pictures.json");
  for (const nlohmann::json& entry : list) {
    Picture& p = pictures[entry.value("file", "")];
    p.width = entry["size"][0].get<int>();
    p.height = entry["size"][1].get<int>();
    if (entry.contains("target")) {
      p.members.push_back(entry["target"].get<std::string>());
      p.boxes.push_back(BoxOf(entry["box"]));
    } else {
      for (const auto& m : entry["targets"]) p.members.push_back(m.get<std::string>());
      for (const auto& b : entry["boxes"]) p.boxes.push_back(BoxOf(b));
    }
  }
  return pictures;
}

const nlohmann::json& RecordOf(const nlohmann::json& table, const std::string& member) {
  const std::string world = member.substr(0, member.find('_'));
  return table["worlds"][world][member.substr(world.size() + 1)];
}

TEST(QuizPictures, EveryPropertyAskedOfAnAnimalInAPictureIsDrawnAsTheQuizKnowsIt) {
  Facts facts;
  const nlohmann::json table = ReadJson(kContent / "animals" / "animals.json");
  const auto pictures = ReadPictures();
  ASSERT_FALSE(pictures.empty());
  // Every animal of a question picture or a quiz picture, with the facts the quiz has of it.
  const auto shown = facts.Rows(
      "SELECT DISTINCT m.name || '_' || c.name FROM detailphoto_has_cible dc JOIN cible c ON c.id = dc.cible_id "
      "JOIN module m ON m.id = c.module_id "
      "UNION SELECT m.name || '_' || c.name FROM quizphoto q JOIN cible c ON c.id = q.cible_id JOIN module m ON m.id = c.module_id");
  const auto known = facts.Rows(
      "SELECT m.name || '_' || c.name, cp.propriete_id, cp.has_propriete FROM cible_has_propriete cp "
      "JOIN cible c ON c.id = cp.cible_id JOIN module m ON m.id = c.module_id");
  std::map<std::string, std::map<int, bool>> has;
  for (const auto& row : known) has[row[0]][std::stoi(row[1])] = row[2] == "1";
  ASSERT_EQ(shown.size(), 120u);
  int checked = 0;
  for (const auto& row : shown) {
    const std::string& member = row[0];
    const nlohmann::json& record = RecordOf(table, member);
    ASSERT_TRUE(record.is_object()) << member;
    for (const auto& [property, value] : has[member]) {
      const std::optional<bool> drawn = Drawn(record, property);
      if (!drawn) continue;
      ++checked;
      EXPECT_EQ(*drawn, value) << member << ", property " << property << ": the quiz says " << (value ? "yes" : "no")
                               << ", the picture " << (*drawn ? "shows it" : "does not show it");
    }
  }
  EXPECT_GT(checked, 600);
}

TEST(QuizPictures, EveryComparisonBetweenTwoAnimalsOfAPictureIsSeenInIt) {
  Facts facts;
  const auto pictures = ReadPictures();
  // The comparisons the quiz can make on each question picture: bigger (1) and longer (2)
  // between two animals it shows.
  const auto rows = facts.Rows(
      "SELECT DISTINCT m.name || '_questionQuiz' || d.numero || '.jpg', cc.comparaison_id, "
      "m.name || '_' || a.name, m.name || '_' || b.name FROM detailphoto d JOIN module m ON m.id = d.module_id "
      "JOIN detailphoto_has_cible da ON da.detailphoto_id = d.id JOIN detailphoto_has_cible db ON db.detailphoto_id = d.id "
      "JOIN cible_comparaison cc ON cc.cible_id = da.cible_id AND cc.cible_compare_id = db.cible_id "
      "JOIN cible a ON a.id = da.cible_id JOIN cible b ON b.id = db.cible_id WHERE cc.comparaison_id IN (1, 2)");
  ASSERT_GT(rows.size(), 50u);
  for (const auto& row : rows) {
    SCOPED_TRACE(row[0] + ": " + row[2] + " against " + row[3]);
    const auto found = pictures.find(row[0]);
    ASSERT_NE(found, pictures.end());
    const Picture& p = found->second;
    auto boxOf = [&](const std::string& member) {
      for (size_t i = 0; i < p.members.size(); ++i)
        if (p.members[i] == member) return p.boxes[i];
      ADD_FAILURE() << member << " is not in the picture";
      return Box{};
    };
    const Box right = boxOf(row[2]), other = boxOf(row[3]);
    if (row[1] == "2")
      EXPECT_GE(right.x1 - right.x0, kLongerBy * (other.x1 - other.x0)) << "the longer one is not drawn longer";
    else
      EXPECT_GE(right.area, kBiggerBy * other.area) << "the bigger one is not drawn bigger";
  }
}

TEST(QuizPictures, EveryAnimalStandsWholeInsideItsPictureBesideTheOthers) {
  const auto pictures = ReadPictures();
  ASSERT_GT(pictures.size(), 100u);
  for (const auto& [file, p] : pictures) {
    SCOPED_TRACE(file);
    ASSERT_EQ(p.members.size(), p.boxes.size());
    for (size_t i = 0; i < p.boxes.size(); ++i) {
      const Box& b = p.boxes[i];
      EXPECT_GE(b.x0, kBorder) << p.members[i];
      EXPECT_LE(b.x1, p.width - kBorder) << p.members[i];
      EXPECT_GE(b.y0, kBorder) << p.members[i];
      EXPECT_LE(b.y1, p.height - kBorder) << p.members[i];
      EXPECT_TRUE(b.whole) << p.members[i] << " is cut by the edge of the square it was drawn on";
      // An upright animal (a caveman) is narrow but tall: the box's larger side counts.
      EXPECT_GE(std::max(b.x1 - b.x0, b.y1 - b.y0), kSmallestSide) << p.members[i] << " is too small to be made out";
      for (size_t j = i + 1; j < p.boxes.size(); ++j)
        EXPECT_TRUE(p.boxes[j].x0 >= b.x1 || p.boxes[j].x1 <= b.x0) << p.members[i] << " and " << p.members[j] << " overlap";
    }
  }
}

}  // namespace
