#pragma once
// QuizQuestionType and QuizQuestion: the six kinds of photo-quiz question and the plain record
// of one question built by the quiz engine. Plain standard types only; depends on nothing.

#include <cstdint>
#include <string>
#include <string_view>

enum class QuizQuestionType : int32_t {
  Compare2Items = 0,    // which of two animals on the photo satisfies a comparison
  Propriete2Items = 1,  // which of two animals on the photo has a property the other lacks
  Propriete1Item = 2,   // does the one animal on the photo have a property (yes or no)
  Combien = 3,          // how many animals are on the photo
  Bruit = 4,            // which of two animals on the photo makes the sound played
  Present = 5,          // which of two animals is on the photo
};

// The member's name ("Combien"); "?" for a value that is no member.
std::string_view ToString(QuizQuestionType type);

// One question; a new one has every field 0, false or empty.
struct QuizQuestion {
  QuizQuestionType type = QuizQuestionType::Compare2Items;
  // numero of the detail photo the question is about (its question picture).
  int photoID = 0;
  // Propriete1Item: the right answer is yes.
  bool isBonneReponseVrai = false;
  // Propriete1Item, Propriete2Items: the property id; Compare2Items: the comparison id.
  int propriete_id = 0;
  // The animals offered (reference names), in the order they are shown and spoken.
  std::string cibleName1;
  std::string cibleName2;
  // The right animal of the two-animal kinds.
  std::string cibleNameBonneReponse;
  // Combien: the right count.
  int nombreBonneReponse = 0;
};
