#pragma once
// NumeroAndCibleNameDB: a quiz picture of the facts database (its number) and the reference name
// of the animal it shows. Shared by the quiz engine (camera/), which reads it from a result row,
// and the game scene, which marks the animals of the world's quiz pictures. Plain standard types.

#include <string>

class DBRow;

struct NumeroAndCibleNameDB {
  int numero = 0;
  std::string name;

  // Read with the other facts records (camera/facts_records.cpp).
  static NumeroAndCibleNameDB FromRow(const DBRow& row);
};
