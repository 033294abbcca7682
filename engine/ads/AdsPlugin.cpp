/*
 * Holds the installed plug-in as a bare pointer it never deletes.
 */
#include "engine/ads/AdsPlugin.h"

namespace eng::ads {
namespace {
AdsPlugin* gPlugin = nullptr;
}

AdsPlugin* Plugin() { return gPlugin; }
void InstallPlugin(AdsPlugin* plugin) { gPlugin = plugin; }

}  // namespace eng::ads
