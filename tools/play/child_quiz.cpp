// Child, the photo quiz: in the quiz step it photographs an animal that carries a question mark;
// the viewer lays the quiz board over the photo, the child taps a square still in play, hears
// the question and taps the answer, until six right answers win the quiz; then it closes the
// viewer. It answers from the question as the guide speaks it: which of the two animals (their
// icons in the order their names are spoken), yes or no, or how many (the icons show their
// numbers in rising order).
#include <string>
#include <vector>

#include "camera/carre_damier.h"
#include "camera/photo_puzzle_controller.h"
#include "camera/photo_quiz_controller.h"
#include "camera/quiz_question.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "tools/play/child.h"

namespace {

// Frames after an answer: the square fades away (1 s) or its mark springs back (2 s).
constexpr int kAnswerFrames = 90;
// Answers before the play is given up on the quiz.
constexpr int kMaxAnswers = 30;


// The icon that answers the question right.
std::string AnswerIcon(const QuizQuestion& question, const std::vector<int>& numbers) {
  switch (question.type) {
    case QuizQuestionType::Propriete1Item:
      return question.isBonneReponseVrai ? "IconeOui" : "IconeNon";
    case QuizQuestionType::Combien:
      for (size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i] == question.nombreBonneReponse) return "IconeCompte" + std::to_string(i);
      return {};
    default:
      if (question.cibleNameBonneReponse == question.cibleName1) return "IconeCible0";
      if (question.cibleNameBonneReponse == question.cibleName2) return "IconeCible1";
      return {};
  }
}

}  // namespace

bool Child::IsQuizOpen() const {
  PhotoPuzzleController* viewer = FirstOfType<PhotoPuzzleController>();
  return viewer != nullptr && viewer->IsShown() && viewer->IsPhotoQuiz() && !viewer->IsQuizEnded();
}

void Child::QuizFrame() {
  PhotoQuizController* quiz = FirstOfType<PhotoQuizController>();
  if (quiz == nullptr) return;
  if (quiz->IsShown()) {
    // The question screen: the answer once the icons have sprung in.
    if (!quiz->IsButtonsReady() || !quiz->CurrentQuizQuestion()) return;
    const QuizQuestion& question = *quiz->CurrentQuizQuestion();
    const std::string icon = AnswerIcon(question, quiz->ListeNombres());
    std::optional<plat::Vector2> at = icon.empty() ? std::nullopt : ElementOnScreen(icon);
    if (!at) {
      Fail("the quiz question (" + std::string(ToString(question.type)) + ") shows no icon for its answer");
      return;
    }
    if (++_quizAnswers > kMaxAnswers) {
      Fail("the quiz was not won after " + std::to_string(kMaxAnswers) + " answers");
      return;
    }
    Tap(*at, "the answer " + icon + " to a question of kind " + std::string(ToString(question.type)));
    _waitFrames = kAnswerFrames;
    return;
  }
  if (!quiz->IsCaseDamierClickable()) return;
  // The board: a square still in play.
  for (CarreDamier* square : _runtime.FindObjectsOfType<CarreDamier>()) {
    if (!square->isVisible) continue;
    std::optional<plat::Vector2> at = ElementOnScreen(square->GetObject().Name());
    if (!at) continue;
    Tap(*at, "the quiz square " + square->GetObject().Name() + " (difficulty " + std::to_string(square->difficulty) + ")");
    _waitFrames = kAnswerFrames;
    return;
  }
}
