#pragma once
// QuizPictures: the quiz pictures, one per quiz picture of the facts database (world name +
// "_photoQuiz" + number + ".jpg": the animal it belongs to, large, standing in its world), and
// the question pictures, one per detail photo of the database (world name + "_questionQuiz" +
// number + ".jpg": every animal it holds, side by side at their sizes beside one another, so
// "which one is bigger" is answered by looking), with a "quiz_pictures.json" list of them.
// The animals are drawn by the caller; depends on the far background, the image codecs and
// libsqlite3 (the facts database is read, never written).

#include <functional>
#include <string>
#include <vector>

#include "platform/image/image.h"

namespace contentgen {

// Draws animals ("dino_trex") each on a square of the size: one alone fills its square (a quiz
// picture); several stand at their lengths beside one another (a question picture).
using AnimalDrawer = std::function<std::vector<plat::Image>(const std::vector<std::string>& members, int size)>;

// A quiz picture: member is the animal's identifier name ("dino_trex").
plat::Image QuizPicture(const AnimalDrawer& draw, const std::string& world, const std::string& member,
                        int width, int height);

// A question picture: members are the animals it shows ("dino_trex"), one per occurrence.
plat::Image QuestionPicture(const AnimalDrawer& draw, const std::string& world,
                            const std::vector<std::string>& members, int width, int height);

// Draws every quiz picture and question picture of the database into folder (created when
// missing) as JPEG files, then writes folder/quiz_pictures.json: [{"key", "file", "target"}, ...] for the quiz pictures
// and [{"key", "file", "targets": [...]}, ...] for the question pictures. The number of
// pictures that could not be written, or -1 (with a line on stderr) when the database cannot
// be read.
int WriteQuizPictures(const AnimalDrawer& draw, const std::string& factsDatabase, const std::string& folder);

}  // namespace contentgen
