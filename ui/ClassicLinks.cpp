/*
 * Finds the classic screen through the app controller and, as the library loads, gives the field
 * below three lookups for its owner, play screen and controller.
 */
#include "ui/ClassicLinks.h"

#include "play/FieldLinks.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"

namespace game {

// Looked up afresh on each call, so no pointer to a closed screen is kept.
UIGame* ClassicScreen() { return UIControl::gUIControl ? UIControl::gUIControl->uiGame.Get() : nullptr; }

namespace {

// Installed as the library loads, before any scene exists.
const bool kLinksInstalled = (InstallClassicLinks({
                                  [] { return static_cast<ClassicFieldOwner*>(ClassicScreen()); },
                                  [] { return static_cast<PlayScreen*>(ClassicScreen()); },
                                  [] { return static_cast<FieldController*>(UIControl::gUIControl); },
                              }),
                              true);

}  // namespace

}  // namespace game
