#pragma once
#include "core/buttons.h"

// A game button of the main menu: sends the scene name it was given.
class SelectSceneBtnScript : public kel::Cloneable<SelectSceneBtnScript, SceneButton> {};
