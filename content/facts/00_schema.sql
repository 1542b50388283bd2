-- Facts database of the photo quiz: worlds, their animals, the detail photos with the animals
-- they show, the quiz picture of each animal, yes/no properties and comparisons.
-- Built at build time into generated/facts/facts.db; files are read in name order.
PRAGMA foreign_keys = ON;
CREATE TABLE module (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);
CREATE TABLE cible (id INTEGER PRIMARY KEY, name TEXT NOT NULL, pluriel INTEGER NOT NULL DEFAULT 1,
  module_id INTEGER NOT NULL REFERENCES module(id));
CREATE TABLE detailphoto (id INTEGER PRIMARY KEY, numero INTEGER NOT NULL,
  is_photosecurisee INTEGER NOT NULL DEFAULT 0, module_id INTEGER NOT NULL REFERENCES module(id));
CREATE TABLE detailphoto_has_cible (detailphoto_id INTEGER NOT NULL REFERENCES detailphoto(id),
  cible_id INTEGER NOT NULL REFERENCES cible(id), is_in_viseur INTEGER NOT NULL DEFAULT 0);
CREATE TABLE quizphoto (numero INTEGER NOT NULL, module_id INTEGER NOT NULL REFERENCES module(id),
  cible_id INTEGER NOT NULL REFERENCES cible(id));
CREATE TABLE propriete (id INTEGER PRIMARY KEY, difficulty INTEGER NOT NULL);
CREATE TABLE cible_has_propriete (cible_id INTEGER NOT NULL REFERENCES cible(id),
  propriete_id INTEGER NOT NULL REFERENCES propriete(id), has_propriete INTEGER NOT NULL);
CREATE TABLE comparaison (id INTEGER PRIMARY KEY, difficulty INTEGER NOT NULL);
CREATE TABLE cible_comparaison (comparaison_id INTEGER NOT NULL REFERENCES comparaison(id),
  cible_id INTEGER NOT NULL REFERENCES cible(id), cible_compare_id INTEGER NOT NULL REFERENCES cible(id));

-- Properties (spoken wording keyed by id): 1 eats meat, 2 flies, 3 lives in water, 4 has horns,
-- 5 has a long neck, 6 has feathers, 7 walks on two legs.
INSERT INTO propriete (id, difficulty) VALUES (1, 1), (2, 1), (3, 2), (4, 1), (5, 2), (6, 3), (7, 3);
-- Comparisons (spoken wording keyed by id): 1 is bigger than.
INSERT INTO comparaison (id, difficulty) VALUES (1, 1);
