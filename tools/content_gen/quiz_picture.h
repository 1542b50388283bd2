#pragma once
// QuizPictures: the placeholder quiz pictures, one per quiz picture of the facts database
// (world name + "_photoQuiz" + number + ".jpg": the animal it belongs to standing in its
// world), and the question pictures, one per detail photo of the database (world name +
// "_questionQuiz" + number + ".jpg": every animal it holds, side by side), with a
// "quiz_pictures.json" list of them. Depends on PlaceholderArt, the far background, the image
// codecs and libsqlite3 (the facts database is read, never written).

#include <string>
#include <vector>

#include "platform/image/image.h"
#include "tools/content_gen/placeholder_art.h"

namespace contentgen {

// A quiz picture: member is the animal's identifier name ("dino_trex").
plat::Image QuizPicture(const PlaceholderArt& art, const std::string& world, const std::string& member,
                        int width, int height);

// A question picture: members are the animals it shows ("dino_trex"), one per occurrence.
plat::Image QuestionPicture(const PlaceholderArt& art, const std::string& world,
                            const std::vector<std::string>& members, int width, int height);

// Draws every quiz picture and question picture of the database into folder (created when
// missing) as JPEG files, then writes folder/quiz_pictures.json: [{"key", "file", "target"}, ...] for the quiz pictures
// and [{"key", "file", "targets": [...]}, ...] for the question pictures. The number of
// pictures that could not be written, or -1 (with a line on stderr) when the database cannot
// be read.
int WriteQuizPictures(const PlaceholderArt& art, const std::string& factsDatabase, const std::string& folder);

}  // namespace contentgen
