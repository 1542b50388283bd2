/*
 * Turns rows of the facts database into records and derives two lists from a detail photo's
 * cibles. DetailPhotoDB::FromRow does not fill cibles, so the loader has to add them before asking
 * for either list, because each list is built once and then kept.
 */
#include "camera/facts_records.h"

#include <algorithm>

CibleDB CibleDB::FromRow(const DBRow& row) {
  CibleDB r;
  row.Fill("id", r.id);
  row.Fill("name", r.name);
  row.Fill("pluriel", r.pluriel);
  row.Fill("is_in_viseur", r.is_in_viseur);
  row.Fill("detailphoto_id", r.detailphoto_id);
  return r;
}

DetailPhotoDB DetailPhotoDB::FromRow(const DBRow& row) {
  DetailPhotoDB r;
  row.Fill("id", r.id);
  row.Fill("numero", r.numero);
  row.Fill("is_photosecurisee", r.is_photosecurisee);
  return r;
}

std::vector<CibleDB>& DetailPhotoDB::GetCiblesDansViseur() {
  // The test is on the pointer, so an empty result is kept as well. Copies of the record made
  // after this point share the list; a copy made earlier builds its own.
  if (!_ciblesDansViseur) {
    _ciblesDansViseur = std::make_shared<std::vector<CibleDB>>();
    for (const CibleDB& cible : cibles)
      if (cible.is_in_viseur) _ciblesDansViseur->push_back(cible);
  }
  return *_ciblesDansViseur;
}

std::vector<CibleDB>& DetailPhotoDB::GetCiblesUniques() {
  if (!_currentCibleReferences) {
    _currentCibleReferences = std::make_shared<std::vector<CibleDB>>();
    for (const CibleDB& cible : cibles) {
      // Compares with the rows already kept: ids 3, 5, 3 give 3, 5, with the first row of id 3.
      bool seen = std::any_of(_currentCibleReferences->begin(), _currentCibleReferences->end(),
                              [&](const CibleDB& kept) { return kept.id == cible.id; });
      if (!seen) _currentCibleReferences->push_back(cible);
    }
  }
  return *_currentCibleReferences;
}

numeroDB numeroDB::FromRow(const DBRow& row) {
  numeroDB r;
  row.Fill("numero", r.numero);
  return r;
}

NumeroAndCibleNameDB NumeroAndCibleNameDB::FromRow(const DBRow& row) {
  NumeroAndCibleNameDB r;
  row.Fill("numero", r.numero);
  row.Fill("name", r.name);
  return r;
}

ProprieteDB ProprieteDB::FromRow(const DBRow& row) {
  ProprieteDB r;
  row.Fill("propriete_id", r.propriete_id);
  row.Fill("has_propriete", r.has_propriete);
  row.Fill("name", r.name);
  return r;
}

ProprieteCompareDB ProprieteCompareDB::FromRow(const DBRow& row) {
  ProprieteCompareDB r;
  row.Fill("comparaison_id", r.comparaison_id);
  row.Fill("name1", r.name1);
  row.Fill("name2", r.name2);
  row.Fill("moduleName1", r.moduleName1);
  row.Fill("moduleName2", r.moduleName2);
  return r;
}
