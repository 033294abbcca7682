/*
 * Keeps one set of ad option callbacks and answers with an empty list, false or zero where a
 * callback is unset.
 */
#include "services/AdOptionLinks.h"

namespace game {

namespace {
AdOptionLinks gAdOptionLinks;
}  // namespace

void InstallAdOptionLinks(AdOptionLinks links) { gAdOptionLinks = links; }

const std::vector<int32_t>& ConfiguredNotificationTimeSpan() {
  // Static, so the returned reference stays valid after the call.
  static const std::vector<int32_t> kNone;
  return gAdOptionLinks.notificationTimeSpan ? gAdOptionLinks.notificationTimeSpan() : kNone;
}

bool ConfiguredAdIsOpen() { return gAdOptionLinks.adIsOpen && gAdOptionLinks.adIsOpen(); }

int32_t ConfiguredRateInterval() { return gAdOptionLinks.rateInterval ? gAdOptionLinks.rateInterval() : 0; }

}  // namespace game
