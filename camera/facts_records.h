#pragma once
// Plain row records of the facts database, each filled from a result row by column name (a
// column fills the field of the same name, other fields keep their defaults). Depends on db_row.h.

#include <memory>
#include <string>
#include <vector>

#include "camera/db_row.h"
#include "common/numero_and_cible_name_db.h"

// One occurrence of an animal on a detail photo.
struct CibleDB {
  int id = 0;
  std::string name;
  int pluriel = 0;
  bool is_in_viseur = false;
  int detailphoto_id = 0;

  static CibleDB FromRow(const DBRow& row);
};

// A question picture of a world and the animals it shows.
struct DetailPhotoDB {
  int id = 0;
  int numero = 0;
  bool is_photosecurisee = false;
  std::vector<CibleDB> cibles;

  // The rows of cibles inside the viewfinder, in row order; built on the first call, then the
  // same list every time.
  std::vector<CibleDB>& GetCiblesDansViseur();
  // The rows of cibles keeping the first row of each id, in row order; built on the first call,
  // then the same list every time, so reordering it changes what later calls see.
  std::vector<CibleDB>& GetCiblesUniques();

  static DetailPhotoDB FromRow(const DBRow& row);

  std::shared_ptr<std::vector<CibleDB>> _ciblesDansViseur;
  std::shared_ptr<std::vector<CibleDB>> _currentCibleReferences;
};

struct numeroDB {
  int numero = 0;

  static numeroDB FromRow(const DBRow& row);
};

// Whether an animal has a property (has_propriete 1 = it has it).
struct ProprieteDB {
  int propriete_id = 0;
  int has_propriete = 0;
  std::string name;

  static ProprieteDB FromRow(const DBRow& row);
};

// A comparison that holds for name1 against name2 (name1 is the right answer).
struct ProprieteCompareDB {
  int comparaison_id = 0;
  std::string name1;
  std::string name2;
  std::string moduleName1;
  std::string moduleName2;

  static ProprieteCompareDB FromRow(const DBRow& row);
};
