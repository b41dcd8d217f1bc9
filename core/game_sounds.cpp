/*
 * Starts the holder's sound, doing nothing for a null holder or missing audio source.
 */
#include "core/game_sounds.h"

#include "core/game_model.h"
#include "platform/engine/engine.h"

void playUnlessMuted(kel::SceneObject* holder) {
    auto* audio = holder ? holder->get<kel::AudioSource>() : nullptr;
    if (audio && !GameModel::is_mute() && !audio->isPlaying()) audio->play();
}
