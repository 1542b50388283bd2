#pragma once
// IQuizMark: what the question mark placed on a target for the photo quiz offers the target
// that carries it. Depends on nothing; the quiz's question-mark component implements it.

class IQuizMark {
 public:
  virtual ~IQuizMark() = default;
  // The target's quiz photo is not yet in the album (drawn in a tint of its own).
  virtual void SetIsNew(bool isNew) = 0;
};
