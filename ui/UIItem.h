#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// An item of a paged scroll view's vertical list: told whether it lies inside the visible band
/// so that it can switch its contents off while out of view.
namespace game {

class UIItem : public eng::Component {
 public:
  eng::Handle<eng::GameObject> mContent;
  virtual void UpdateState(bool show) {}
};

/// A list item that switches its content off while it is out of view.
class UIListItem : public UIItem {
 public:
  void UpdateState(bool show) override {
    if (eng::GameObject* content = mContent.Get()) content->SetActive(show);
  }
};

}  // namespace game
