#pragma once
// AudioManagerMixerGroup: the four output groups a sound of the audio manager is routed to.
// Depends on nothing; the audio manager maps each to a group of the game's mixer.

enum class AudioManagerMixerGroup : int {
  Other = 0,         // effects
  Ambiance = 1,      // in-game ambience and music
  AmbianceMenu = 2,  // main-menu music
  Voice = 3,         // the guide's and the animals' voices
};
