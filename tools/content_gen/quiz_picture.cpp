/*
 * Makes the quiz's photo-like pictures and the list that describes them. WriteQuizPictures reads
 * rows from an SQLite database, has QuizPicture or QuestionPicture compose each scene, saves it as
 * a JPEG and finally writes a JSON list of the saved files. The animals come from the caller's
 * AnimalDrawer; their boxes are measured from the drawn pixels and shifted along with them, so
 * they are in picture pixels with y counted from the bottom. The white frame goes on last and may
 * cover pixels that a box includes.
 */
#include "tools/content_gen/quiz_picture.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/image/image_file.h"
#include "tools/content_gen/canvas.h"
#include "tools/content_gen/far_background.h"
#include "tools/content_gen/name_colour.h"

namespace contentgen {

namespace {

constexpr int kPictureWidth = 700;
constexpr int kPictureHeight = 450;
// Serves both as the frame's thickness and as the space kept free at the sides when a row of
// animals is fitted.
constexpr int kBorder = 10;
constexpr int kQuality = 90;
constexpr int kGap = 16;  // between two animals of a question picture

struct QuizPictureRow {
  std::string world;
  int numero = 0;
  std::string name;
};

// Every quizphoto row with its world and animal names; false when the database cannot be read.
bool ReadQuizPictureRows(const std::string& path, std::vector<QuizPictureRow>& rows) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "content_gen: cannot open %s: %s\n", path.c_str(), db ? sqlite3_errmsg(db) : "?");
    // SQLite usually hands back a handle even when opening fails, and it must be closed; closing a
    // null one does nothing.
    sqlite3_close(db);
    return false;
  }
  // The inner joins drop a quizphoto whose module or cible doesn't exist.
  const char* sql =
      "SELECT module.name, quizphoto.numero, cible.name FROM quizphoto "
      "JOIN module ON module.id = quizphoto.module_id JOIN cible ON cible.id = quizphoto.cible_id "
      "ORDER BY module.id, quizphoto.numero";
  sqlite3_stmt* statement = nullptr;
  // If preparing fails, the loop is skipped and the statement stays null, which sqlite3_finalize
  // accepts.
  bool ok = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK;
  while (ok) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      ok = false;
      break;
    }
    const auto* world = sqlite3_column_text(statement, 0);
    const auto* name = sqlite3_column_text(statement, 2);
    // SQLite's text pointers last until the next step, so the names are copied into strings here.
    // A NULL becomes an empty string, since building a string from a null pointer is not allowed.
    rows.push_back({world ? reinterpret_cast<const char*>(world) : "", sqlite3_column_int(statement, 1),
                    name ? reinterpret_cast<const char*>(name) : ""});
  }
  // The message belongs to the connection, so it is read before the statement and database are
  // released.
  if (!ok) std::fprintf(stderr, "content_gen: cannot read the quiz pictures of %s: %s\n", path.c_str(), sqlite3_errmsg(db));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return ok;
}

// One question picture, gathered from several result rows.
struct QuestionPictureRow {
  std::string world;
  int numero = 0;
  std::vector<std::string> names;  // one per occurrence of an animal, in the database's order
};

// Every detailphoto with the animals it shows; false when the database cannot be read.
bool ReadQuestionPictureRows(const std::string& path, std::vector<QuestionPictureRow>& rows) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "content_gen: cannot open %s: %s\n", path.c_str(), db ? sqlite3_errmsg(db) : "?");
    sqlite3_close(db);
    return false;
  }
  // The left joins keep a detailphoto that shows no animals; it comes back as one row with a NULL
  // name. The sort keeps the rows of one photo next to each other, which the grouping below relies
  // on, and puts its animals in rowid order.
  const char* sql =
      "SELECT detailphoto.id, module.name, detailphoto.numero, cible.name FROM detailphoto "
      "JOIN module ON module.id = detailphoto.module_id "
      "LEFT JOIN detailphoto_has_cible ON detailphoto_has_cible.detailphoto_id = detailphoto.id "
      "LEFT JOIN cible ON cible.id = detailphoto_has_cible.cible_id "
      "ORDER BY module.id, detailphoto.numero, detailphoto.id, detailphoto_has_cible.rowid";
  sqlite3_stmt* statement = nullptr;
  bool ok = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK;
  sqlite3_int64 lastId = -1;
  while (ok) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      ok = false;
      break;
    }
    const sqlite3_int64 id = sqlite3_column_int64(statement, 0);
    // A change of id starts a new picture. The test for empty rows covers the first result,
    // whatever its id, so rows.back() below is valid.
    if (rows.empty() || id != lastId) {
      const auto* world = sqlite3_column_text(statement, 1);
      rows.push_back({world ? reinterpret_cast<const char*>(world) : "", sqlite3_column_int(statement, 2), {}});
      lastId = id;
    }
    // A NULL name adds nothing, leaving a picture without animals. An animal listed twice is added
    // twice and so drawn twice.
    if (const auto* name = sqlite3_column_text(statement, 3)) rows.back().names.emplace_back(reinterpret_cast<const char*>(name));
  }
  if (!ok) std::fprintf(stderr, "content_gen: cannot read the question pictures of %s: %s\n", path.c_str(), sqlite3_errmsg(db));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return ok;
}

// Draws src over dst with its lower-left corner at (x, y), blending by the source's alpha.
void Composite(plat::Image& dst, const plat::Image& src, int x, int y) {
  for (int sy = 0; sy < src.Height(); ++sy) {
    const int dy = y + sy;
    // Parts outside the destination are clipped, so x and y may be negative.
    if (dy < 0 || dy >= dst.Height()) continue;
    for (int sx = 0; sx < src.Width(); ++sx) {
      const int dx = x + sx;
      if (dx < 0 || dx >= dst.Width()) continue;
      const plat::Color32 s = src.GetPixel(sx, sy);
      if (s.a == 0) continue;
      const plat::Color32 d = dst.GetPixel(dx, dy);
      const auto mix = [&](std::uint8_t a, std::uint8_t b) {
        // Adding 127 rounds to nearest instead of down: 200 over 100 at alpha 128 gives 150.
        return static_cast<std::uint8_t>((a * s.a + b * (255 - s.a) + 127) / 255);
      };
      // The result is opaque whatever the destination's alpha was, which suits a scene that is
      // already filled.
      dst.SetPixel(dx, dy, {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), 255});
    }
  }
}

// The world's far background over its ground, as the photos show it.
plat::Image WorldScene(const std::string& world, int width, int height) {
  Canvas c(FarBackground(world, width, height));
  // The ground covers the lowest 30 percent. Its colour hashes the world's name with a suffix, so
  // it is the same in each picture of that world.
  c.FillRect(0, 0, static_cast<float>(width), height * 0.3f, Shade(NameColour(world + "_ground"), 0.9f));
  return std::move(c.GetImage());
}

// The white border of the game's photos.
plat::Image Framed(plat::Image picture) {
  // The size is read before the picture is moved into the canvas, after which `picture` must not
  // be relied on.
  const float w = static_cast<float>(picture.Width());
  const float h = static_cast<float>(picture.Height());
  Canvas framed(std::move(picture));
  const plat::Color32 white{255, 255, 255, 255};
  framed.FillRect(0, 0, w, kBorder, white);
  framed.FillRect(0, h - kBorder, w, kBorder, white);
  framed.FillRect(0, 0, kBorder, h, white);
  framed.FillRect(w - kBorder, 0, kBorder, h, white);
  return std::move(framed.GetImage());
}

// The box around an image's drawn pixels, in its own pixels, and whether they stop short of its
// edges; an empty box when it has none.
FigureBox DrawnBox(const plat::Image& image) {
  // Starts inside out, with the low corner at the far edges and the high corner at 0, so the first
  // drawn pixel sets all four sides. x1 and y1 are exclusive, making x1 - x0 the width. Pixels
  // with alpha of 128 or less, such as soft edges, don't count.
  FigureBox box{image.Width(), image.Height(), 0, 0, 0};
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.GetPixel(x, y).a > 128) {
        box.x0 = std::min(box.x0, x);
        box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x + 1);
        box.y1 = std::max(box.y1, y + 1);
        ++box.area;
      }
  // Replaces the inside-out starting box, whose width would be negative and would upset the row's
  // layout.
  if (box.area == 0) return {};
  // Demands a clear pixel on all four sides, because a figure that touches an edge may have been
  // cut off there.
  box.whole = box.x0 > 0 && box.y0 > 0 && box.x1 < image.Width() && box.y1 < image.Height();
  return box;
}

// A shift leaves the area and the whole flag as they were.
FigureBox Moved(FigureBox box, int x, int y) {
  return {box.x0 + x, box.y0 + y, box.x1 + x, box.y1 + y, box.area, box.whole};
}

// The values are told apart by position alone, so a reader of the list depends on this order; the
// flag is written as 1 or 0.
nlohmann::json BoxJson(const FigureBox& box) {
  return nlohmann::json::array({box.x0, box.y0, box.x1, box.y1, box.area, box.whole ? 1 : 0});
}

}  // namespace

plat::Image QuizPicture(const AnimalDrawer& draw, const std::string& world, const std::string& member,
                        int width, int height, FigureBox* box) {
  plat::Image picture = WorldScene(world, width, height);
  // At 700 x 450 the animal is drawn 337 pixels square and placed at (181, 45).
  const int size = height * 3 / 4;
  // The drawer takes a list and must return at least one image for front() to be valid.
  const plat::Image animal = draw({member}, size).front();
  Composite(picture, animal, (width - size) / 2, height / 10);
  // Must use the same offset as the Composite call above, or the box would no longer surround the
  // animal.
  if (box) *box = Moved(DrawnBox(animal), (width - size) / 2, height / 10);
  return Framed(std::move(picture));
}

plat::Image QuestionPicture(const AnimalDrawer& draw, const std::string& world,
                            const std::vector<std::string>& members, int width, int height,
                            std::vector<FigureBox>* boxes) {
  plat::Image picture = WorldScene(world, width, height);
  // Cleared before the early return, so a picture without animals doesn't leave the caller with
  // old boxes.
  if (boxes) boxes->clear();
  if (members.empty()) return Framed(std::move(picture));
  // Drawn once at the tallest size, to see how wide each one stands; then, when the animals and
  // their gaps are wider than the picture, drawn again smaller, all by the same factor.
  const int count = static_cast<int>(members.size());
  // The width left inside the frame with one gap at either end: 700 gives 648.
  const int room = width - 2 * kBorder - 2 * kGap;
  int size = height * 3 / 5;
  std::vector<plat::Image> animals = draw(members, size);
  // Gaps lie between animals, one fewer than their number. The widths added below are those of the
  // drawn pixels, not of the square images with their empty margins.
  int drawnWidth = (count - 1) * kGap;
  for (const plat::Image& animal : animals) {
    const FigureBox box = DrawnBox(animal);
    drawnWidth += box.x1 - box.x0;
  }
  if (drawnWidth > room) {
    // Gaps keep their width, so they are taken off both sides of the ratio. Three animals 800 wide
    // in total, with 32 of gaps, must fit 616: size 270 becomes 207. The lower bounds prevent a
    // vanishing size and a division by zero.
    size = std::max(8, size * (room - (count - 1) * kGap) / std::max(1, drawnWidth - (count - 1) * kGap));
    animals = draw(members, size);
    // Measured afresh, since a redrawn animal needn't shrink by exactly the computed factor and
    // the row is centred by this width.
    drawnWidth = (count - 1) * kGap;
    for (const plat::Image& animal : animals) {
      const FigureBox box = DrawnBox(animal);
      drawnWidth += box.x1 - box.x0;
    }
  }
  // Left to right, the row centred, their feet on one line (a quarter up each picture drawn).
  const int ground = height / 10 + height * 3 / 20;
  int x = (width - drawnWidth) / 2;
  for (const plat::Image& animal : animals) {
    const FigureBox box = DrawnBox(animal);
    // A quarter of the image's own height is taken off the ground line, so feet line up at either
    // size: at height 450 the line is 112, giving y = 45 for size 270 and 61 for 207.
    const int y = ground - animal.Height() / 4;
    // Subtracting box.x0 puts the first drawn pixel at x, so the empty margin at the image's left
    // doesn't widen the gap.
    Composite(picture, animal, x - box.x0, y);
    if (boxes) boxes->push_back(Moved(box, x - box.x0, y));
    x += box.x1 - box.x0 + kGap;
  }
  return Framed(std::move(picture));
}

// Returns -1 when the database can't be read, otherwise the number of files that couldn't be
// written, so 0 means success.
int WriteQuizPictures(const AnimalDrawer& draw, const std::string& factsDatabase, const std::string& folder) {
  std::vector<QuizPictureRow> rows;
  if (!ReadQuizPictureRows(factsDatabase, rows)) return -1;
  std::error_code ec;
  // Passing ec keeps a failure from throwing; a folder that couldn't be made then shows up as
  // failed saves below.
  std::filesystem::create_directories(folder, ec);
  int failures = 0;
  nlohmann::json list = nlohmann::json::array();
  for (const QuizPictureRow& row : rows) {
    // World "dino" with numero 3 gives "dino_photoQuiz3"; the member joins world and animal name
    // in the same way, as in "dino_trex".
    const std::string stem = row.world + "_photoQuiz" + std::to_string(row.numero);
    const std::string member = row.world + "_" + row.name;
    FigureBox box;
    const plat::Image image = QuizPicture(draw, row.world, member, kPictureWidth, kPictureHeight, &box);
    // JPEG has no alpha channel, so the picture is converted to RGB first. A failed save is
    // counted and skipped, which keeps the list to files that were written.
    if (!plat::ImageFile::SaveJpeg(image.ConvertedTo(plat::PixelFormat::RGB8), folder + "/" + stem + ".jpg", kQuality)) {
      ++failures;
      continue;
    }
    list.push_back({{"key", stem + "_jpg"}, {"file", stem + ".jpg"}, {"target", member}, {"box", BoxJson(box)},
                    {"size", {kPictureWidth, kPictureHeight}}});
  }
  std::vector<QuestionPictureRow> questions;
  // A failure here comes after the quiz pictures were saved: their files stay in the folder, but
  // no list is written in this run.
  if (!ReadQuestionPictureRows(factsDatabase, questions)) return -1;
  for (const QuestionPictureRow& row : questions) {
    const std::string stem = row.world + "_questionQuiz" + std::to_string(row.numero);
    std::vector<std::string> members;
    // Built in the row's order with repeats kept, because the drawer and the list's targets both
    // use this sequence.
    for (const std::string& name : row.names) members.push_back(row.world + "_" + name);
    std::vector<FigureBox> boxes;
    const plat::Image image = QuestionPicture(draw, row.world, members, kPictureWidth, kPictureHeight, &boxes);
    if (!plat::ImageFile::SaveJpeg(image.ConvertedTo(plat::PixelFormat::RGB8), folder + "/" + stem + ".jpg", kQuality)) {
      ++failures;
      continue;
    }
    nlohmann::json drawn = nlohmann::json::array();
    for (const FigureBox& b : boxes) drawn.push_back(BoxJson(b));
    // Targets and boxes are parallel arrays: the second box belongs to the second target, provided
    // the drawer returns one image per member in the order given.
    list.push_back({{"key", stem + "_jpg"}, {"file", stem + ".jpg"}, {"targets", members}, {"boxes", drawn},
                    {"size", {kPictureWidth, kPictureHeight}}});
  }
  const std::string text = list.dump(1) + "\n";
  // Written last, once the outcome of each save is known. A failure here adds one to the same
  // count as the pictures.
  if (!plat::ImageFile::WriteBytes(folder + "/quiz_pictures.json",
                                   std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())))
    ++failures;
  std::printf("content_gen: %zu quiz and question pictures in %s\n", list.size(), folder.c_str());
  return failures;
}

}  // namespace contentgen
