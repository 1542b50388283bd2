-- The yes/no properties and the comparisons of every world, derived from the animals' fact
-- sheets (the temporary table fiche filled by the world files). A fact left NULL on a sheet
-- gives no row, so the quiz never asks it.

-- Every sheet names an animal of its world, and every animal has its sheet (the build stops
-- on the check otherwise).
CREATE TEMP TABLE fiche_check (ok INTEGER CHECK (ok = 1));
INSERT INTO fiche_check SELECT EXISTS (SELECT 1 FROM cible
  WHERE cible.name = fiche.name AND cible.module_id = fiche.module_id) FROM fiche;
INSERT INTO fiche_check SELECT EXISTS (SELECT 1 FROM fiche
  WHERE fiche.name = cible.name AND fiche.module_id = cible.module_id) FROM cible;

CREATE TEMP VIEW fiche_cible AS
  SELECT cible.id AS cible_id, fiche.* FROM fiche
  JOIN cible ON cible.name = fiche.name AND cible.module_id = fiche.module_id;

-- One (animal, property, has it) per known fact. The periods (millions of years ago): Triassic
-- 252 to 201, Jurassic 201 to 145, Cretaceous 145 to 66, Ice Age (Pleistocene) 2.58 to 0.0117;
-- an animal lived in a period when its own span overlaps it.
CREATE TEMP VIEW faits (cible_id, propriete_id, has_propriete) AS
  SELECT cible_id, 1, CASE WHEN diet IN ('meat', 'fish', 'omni') THEN 1 WHEN diet = 'plants' THEN 0 END FROM fiche_cible
  UNION ALL SELECT cible_id, 2, CASE WHEN diet IN ('plants', 'omni') THEN 1
                                     WHEN diet IN ('meat', 'fish', 'insects', 'shellfish') THEN 0 END FROM fiche_cible
  UNION ALL SELECT cible_id, 3, flies FROM fiche_cible
  UNION ALL SELECT cible_id, 4, water FROM fiche_cible
  UNION ALL SELECT cible_id, 5, horns FROM fiche_cible
  UNION ALL SELECT cible_id, 6, long_neck FROM fiche_cible
  UNION ALL SELECT cible_id, 7, feathers FROM fiche_cible
  UNION ALL SELECT cible_id, 8, fur FROM fiche_cible
  UNION ALL SELECT cible_id, 9, CASE legs WHEN 2 THEN 1 WHEN 4 THEN 0 WHEN 0 THEN 0 END FROM fiche_cible
  UNION ALL SELECT cible_id, 10, CASE legs WHEN 4 THEN 1 WHEN 2 THEN 0 WHEN 0 THEN 0 END FROM fiche_cible
  UNION ALL SELECT cible_id, 11, armour FROM fiche_cible
  UNION ALL SELECT cible_id, 12, crest FROM fiche_cible
  UNION ALL SELECT cible_id, 13, frill FROM fiche_cible
  UNION ALL SELECT cible_id, 14, tusks FROM fiche_cible
  UNION ALL SELECT cible_id, 15, beak FROM fiche_cible
  UNION ALL SELECT cible_id, 16, sail FROM fiche_cible
  UNION ALL SELECT cible_id, 17, CASE WHEN diet = 'fish' THEN 1 WHEN diet IN ('plants', 'insects', 'shellfish') THEN 0 END
    FROM fiche_cible
  UNION ALL SELECT cible_id, 18, dinosaur FROM fiche_cible
  UNION ALL SELECT cible_id, 19, mammal FROM fiche_cible
  UNION ALL SELECT cible_id, 20, eggs FROM fiche_cible
  UNION ALL SELECT cible_id, 21, from_ma > 201 AND to_ma < 252 FROM fiche_cible
  UNION ALL SELECT cible_id, 22, from_ma > 145 AND to_ma < 201 FROM fiche_cible
  UNION ALL SELECT cible_id, 23, from_ma > 66 AND to_ma < 145 FROM fiche_cible
  UNION ALL SELECT cible_id, 24, from_ma > 0.0117 AND to_ma < 2.58 FROM fiche_cible;

INSERT INTO cible_has_propriete (cible_id, propriete_id, has_propriete)
  SELECT cible_id, propriete_id, has_propriete FROM faits WHERE has_propriete IS NOT NULL
  ORDER BY cible_id, propriete_id;

-- Comparisons between two animals of the same world, only where the difference is plain:
-- 1 bigger: at least three times the mass (estimates of mass vary widely); 2 longer: at least one and a half times the length;
-- 3 lived longer ago: it had died out at least a million years before the other appeared.
INSERT INTO cible_comparaison (comparaison_id, cible_id, cible_compare_id)
  SELECT 1, a.cible_id, b.cible_id FROM fiche_cible a JOIN fiche_cible b ON a.module_id = b.module_id
  WHERE a.mass_kg >= 3 * b.mass_kg
  UNION ALL
  SELECT 2, a.cible_id, b.cible_id FROM fiche_cible a JOIN fiche_cible b ON a.module_id = b.module_id
  WHERE a.length_m >= 1.5 * b.length_m
  UNION ALL
  SELECT 3, a.cible_id, b.cible_id FROM fiche_cible a JOIN fiche_cible b ON a.module_id = b.module_id
  WHERE a.to_ma >= b.from_ma + 1
  ORDER BY 1, 2, 3;

-- Indexes of the quiz's lookups: an animal by name, its properties, its comparisons, the
-- animals of a photo and the photos of an animal; then the planner's statistics.
CREATE INDEX cible_by_name ON cible (name, module_id);
CREATE INDEX propriete_of_cible ON cible_has_propriete (cible_id, propriete_id);
CREATE INDEX comparaison_of_cible ON cible_comparaison (cible_id, cible_compare_id);
CREATE INDEX comparaison_against_cible ON cible_comparaison (cible_compare_id);
CREATE INDEX cibles_of_detailphoto ON detailphoto_has_cible (detailphoto_id);
CREATE INDEX detailphotos_of_cible ON detailphoto_has_cible (cible_id);
ANALYZE;
