#pragma once
#include "platform/engine/engine.h"

// Plays the sound of the holder's audio source, unless the game is muted or that
// sound is already playing.
void playUnlessMuted(kel::SceneObject* holder);
