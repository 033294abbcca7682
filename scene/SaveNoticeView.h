#pragma once
#include "engine/core/GameObject.h"
#include "ui/UISaveNotice.h"

namespace game {
/// The save-failure notice: a plate across the top of the canvas, hidden until it is needed.
UISaveNotice* BuildSaveNotice(eng::GameObject* canvas);
}  // namespace game
