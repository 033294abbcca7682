/*
 * Picks the visible guide page by comparing the type with each page's name.
 */
#include "ui/UITipPropsGuide.h"

#include "engine/core/GameObject.h"

namespace game {

void UITipPropsGuide::Init(const std::string& type) {
  // Without this check an unknown type would hide every page.
  if (type != "AddBall" && type != "DoubleLife" && type != "Faker") return;
  if (mAddBall) mAddBall->SetActive(type == "AddBall");
  if (mDoubleLife) mDoubleLife->SetActive(type == "DoubleLife");
  if (mFaker) mFaker->SetActive(type == "Faker");
}

}  // namespace game
