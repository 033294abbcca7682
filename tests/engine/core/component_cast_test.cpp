#include "engine/core/ComponentCast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/DragEvents.h"

using namespace eng;

namespace {

struct Shape : Component {};
struct Disc : Shape {};
struct Sound : Component {};
// A second base ahead of Component: its Component part does not start at the object's address.
struct Padding {
  virtual ~Padding() = default;
  double filler[3] = {};
};
struct Grip : Padding, Component, DragHandler {
  void OnBeginDrag(const PointerEventData&) override {}
  void OnDrag(const PointerEventData&) override {}
  void OnEndDrag(const PointerEventData&) override {}
};

template <class T>
void ExpectSameAsDynamicCast(Component* c, const std::string& what) {
  EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << what << " as " << typeid(T).name();
}

}  // namespace

// The cast read from the table says what dynamic_cast says, for bases, cross-casts with an offset,
// misses, a class met again on another object and a component not attached to any object.
TEST(ComponentCast, AgreesWithDynamicCastForEveryClassAndAskedType) {
  Scene scene;
  std::vector<Component*> components;
  for (int round = 0; round < 2; ++round) {  // the second round reads what the first worked out
    GameObject* g = scene.CreateObject("G" + std::to_string(round));
    components.push_back(g->AddComponent<Shape>());
    components.push_back(g->AddComponent<Disc>());
    components.push_back(g->AddComponent<Sound>());
    components.push_back(g->AddComponent<Grip>());
  }
  Grip loose;  // never attached
  components.push_back(&loose);
  for (int pass = 0; pass < 2; ++pass)
    for (Component* c : components) {
      const std::string what = typeid(*c).name();
      ExpectSameAsDynamicCast<Shape>(c, what);
      ExpectSameAsDynamicCast<Disc>(c, what);
      ExpectSameAsDynamicCast<Sound>(c, what);
      ExpectSameAsDynamicCast<Grip>(c, what);
      ExpectSameAsDynamicCast<DragHandler>(c, what);
      ExpectSameAsDynamicCast<Component>(c, what);
    }
  GameObject* g = scene.CreateObject("Lookups");
  Grip* grip = g->AddComponent<Grip>();
  Disc* disc = g->AddComponent<Disc>();
  EXPECT_EQ(g->GetComponent<DragHandler>(), static_cast<DragHandler*>(grip));
  EXPECT_EQ(g->GetComponent<Shape>(), disc);
  EXPECT_EQ(g->GetComponent<Sound>(), nullptr);
  EXPECT_EQ(ComponentCast<Shape>(nullptr), nullptr);
}
