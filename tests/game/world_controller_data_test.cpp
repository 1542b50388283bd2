/*
 * Checks the values a new world template starts with, and that the three zone accessors pick the
 * left, centre or right field and give an empty result for a value outside those zones.
 */
#include "game/world_controller_data.h"

#include <gtest/gtest.h>

namespace {

// Fills in the file name alone; the other fields keep their defaults, which is enough to tell the
// lists of the zones apart.
CiblePosition Slot(const char* file) {
  CiblePosition slot;
  slot.file = file;
  return slot;
}

TEST(WorldControllerDataTest, NewTemplateHasScaleFactor1Point2) {
  const WorldControllerData world;
  EXPECT_FLOAT_EQ(world.scaleFactor, 1.2f);
  EXPECT_EQ(world.gameWorldID, GameWorldID::None);
  EXPECT_EQ(world.backgroundColor, (plat::Color{1.0f, 1.0f, 1.0f, 1.0f}));
  EXPECT_TRUE(world.ciblesZoneGauche.empty() && world.ciblesZoneCentre.empty() &&
              world.ciblesZoneDroite.empty() && world.cameramenZoneAll.empty());
}

TEST(WorldControllerDataTest, ZoneAccessorsGoLeftCentreRight) {
  WorldControllerData world;
  world.ciblesZoneGauche = {Slot("dino_trex")};
  world.ciblesZoneCentre = {Slot("dino_gallimimus"),
                            Slot("dino_iguanodon2")};
  world.ciblesZoneDroite = {};
  world.sonZoneGauche = "zonegauche";
  world.sonZoneCentre = "zonecentre";
  world.sonZoneDroite = "zonedroite";
  world.musicZoneGauche = "foret";
  // An empty name must come back empty, without borrowing the music of a neighbouring zone.
  world.musicZoneCentre = "";
  world.musicZoneDroite = "plage";

  EXPECT_EQ(world.CiblesOfZone(ZoneID::left), world.ciblesZoneGauche);
  EXPECT_EQ(world.CiblesOfZone(ZoneID::center), world.ciblesZoneCentre);
  EXPECT_EQ(world.CiblesOfZone(ZoneID::right), world.ciblesZoneDroite);
  EXPECT_EQ(world.SonOfZone(ZoneID::left), "zonegauche");
  EXPECT_EQ(world.SonOfZone(ZoneID::center), "zonecentre");
  EXPECT_EQ(world.SonOfZone(ZoneID::right), "zonedroite");
  EXPECT_EQ(world.MusicOfZone(ZoneID::left), "foret");
  EXPECT_EQ(world.MusicOfZone(ZoneID::center), "");
  EXPECT_EQ(world.MusicOfZone(ZoneID::right), "plage");

  // The value 3 stands for none of the three zones, so each accessor has to answer with something
  // empty.
  const auto notAZone = static_cast<ZoneID>(3);
  EXPECT_TRUE(world.CiblesOfZone(notAZone).empty());
  EXPECT_TRUE(world.SonOfZone(notAZone).empty());
  EXPECT_TRUE(world.MusicOfZone(notAZone).empty());
}

}  // namespace
