/*
 * Turns a question kind into its member name as a static string; a value outside the enum matches
 * no case and gives "?".
 */
#include "camera/quiz_question.h"

std::string_view ToString(QuizQuestionType type) {
  switch (type) {
    case QuizQuestionType::Compare2Items: return "Compare2Items";
    case QuizQuestionType::Propriete2Items: return "Propriete2Items";
    case QuizQuestionType::Propriete1Item: return "Propriete1Item";
    case QuizQuestionType::Combien: return "Combien";
    case QuizQuestionType::Bruit: return "Bruit";
    case QuizQuestionType::Present: return "Present";
  }
  return "?";
}
