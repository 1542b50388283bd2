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

-- Yes/no properties, each with its difficulty (1 easy to 3 hard); the spoken wording of a
-- question is keyed by the id ("quiz_propriete" + id).
--   1 eats meat             2 eats plants             3 flies                 4 lives in the water
--   5 has horns             6 has a long neck         8 has fur
--   7 has feathers          9 walks on two legs      10 walks on four legs    11 has armour
--  12 has a crest on its head                        13 has a frill           14 has tusks
--  15 has a beak           16 has a sail on its back 17 eats fish
--  18 is a dinosaur        19 is a mammal            20 lays eggs
--  21 lived in the Triassic    22 lived in the Jurassic    23 lived in the Cretaceous
--  24 lived during the Ice Age
INSERT INTO propriete (id, difficulty) VALUES
  (1, 1), (2, 1), (3, 1), (4, 1), (5, 1), (6, 1), (8, 1),
  (7, 2), (9, 2), (10, 2), (11, 2), (12, 2), (13, 2), (14, 2), (15, 2), (16, 2), (17, 2),
  (18, 3), (19, 3), (20, 3), (21, 3), (22, 3), (23, 3), (24, 3);
-- Comparisons, each with its difficulty; the spoken wording is keyed by the id
-- ("quiz_questioncompare" + id): 1 which one is bigger (heavier), 2 which one is longer,
-- 3 which one lived longer ago.
INSERT INTO comparaison (id, difficulty) VALUES (1, 1), (2, 2), (3, 3);

-- The animals' fact sheets, filled by the world files and turned into properties and
-- comparisons by 90_derived_facts.sql; a temporary table, so it is not shipped.
CREATE TEMP TABLE fiche (module_id INTEGER NOT NULL, name TEXT NOT NULL,
  mass_kg REAL, length_m REAL, from_ma REAL, to_ma REAL, diet TEXT, legs INTEGER,
  flies INTEGER, water INTEGER, dinosaur INTEGER, mammal INTEGER, eggs INTEGER,
  horns INTEGER, long_neck INTEGER, feathers INTEGER, fur INTEGER, armour INTEGER,
  crest INTEGER, frill INTEGER, tusks INTEGER, beak INTEGER, sail INTEGER,
  UNIQUE (module_id, name));
