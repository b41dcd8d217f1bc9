#pragma once
#include "platform/engine/scene_object.h"

// Plays the sound of the holder's audio source, unless the game is muted or that
// sound is already playing.
void playUnlessMuted(kel::SceneObject* holder);
