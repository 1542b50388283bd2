#pragma once
// QuizPictures: the quiz pictures, one per quiz picture of the facts database (world name +
// "_photoQuiz" + number + ".jpg": the animal it belongs to, large, standing in its world), and
// the question pictures, one per detail photo of the database (world name + "_questionQuiz" +
// number + ".jpg": every animal it holds, side by side at their sizes beside one another, so
// "which one is bigger" is answered by looking, every one whole inside the picture), with a
// "quiz_pictures.json" list of them and of where each animal stands in them.
// The animals are drawn by the caller; depends on the far background, the image codecs and
// libsqlite3 (the facts database is read, never written).

#include <functional>
#include <string>
#include <vector>

#include "platform/image/image.h"

namespace contentgen {

// Draws animals ("dino_trex"): one alone filling a square of the size (a quiz picture); several
// at their sizes against one another (a question picture), each on a square of its own (of at
// least the size, with room around it) with its feet a quarter up it.
using AnimalDrawer = std::function<std::vector<plat::Image>(const std::vector<std::string>& members, int size)>;

// Where an animal stands in a picture: the box around its drawn pixels (from the picture's
// lower-left corner, x1 and y1 past the last column and row), how many pixels it covers, and
// whether it is whole (not cut by the edge of the square it was drawn on).
struct FigureBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int area = 0;
  bool whole = true;
};

// A quiz picture: member is the animal's identifier name ("dino_trex"); box, when given, is
// set to where it stands.
plat::Image QuizPicture(const AnimalDrawer& draw, const std::string& world, const std::string& member,
                        int width, int height, FigureBox* box = nullptr);

// A question picture: members are the animals it shows ("dino_trex"), one per occurrence, left
// to right with a gap between them, made smaller all together when they would not fit; boxes,
// when given, receives where each stands, in the members' order.
plat::Image QuestionPicture(const AnimalDrawer& draw, const std::string& world,
                            const std::vector<std::string>& members, int width, int height,
                            std::vector<FigureBox>* boxes = nullptr);

// Draws every quiz picture and question picture of the database into folder (created when
// missing) as JPEG files, then writes folder/quiz_pictures.json: [{"key", "file", "target", "box"}, ...] for the quiz
// pictures and [{"key", "file", "targets": [...], "boxes": [...]}, ...] for the question pictures, a box being
// [x0, y0, x1, y1, area, whole (1 or 0)] in pixels of the picture (width, height: "size"). The number of
// pictures that could not be written, or -1 (with a line on stderr) when the database cannot
// be read.
int WriteQuizPictures(const AnimalDrawer& draw, const std::string& factsDatabase, const std::string& folder);

}  // namespace contentgen
