#pragma once
#include "core/buttons.h"

// A button of the pyramid scenes that sends the scene name it was given.
class NavigationButtonClickEvent : public kel::Cloneable<NavigationButtonClickEvent, SceneButton> {};
