#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "engine/platform/InputScript.h"
#include "save/DataUser.h"
#include "tests/support/AppHarness.h"
#include "ui/UIControl.h"
#include "ui/UIDialog.h"

namespace {

// A restless player: taps anywhere, drags in the field, presses the back key, for minutes of
// game time across every screen and pop-up it stumbles into. The app must keep a live dialog on
// top and never spend coins it does not have.
std::string RestlessScript(uint32_t seed, double seconds) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  std::ostringstream out;
  for (double t = 2.5; t < seconds; t += 0.2 + 2.3 * unit(rng)) {
    const double kind = unit(rng);
    if (kind < 0.08) {
      out << t << " back\n";
    } else if (kind < 0.6) {
      const int x = static_cast<int>(1080 * unit(rng)), y = static_cast<int>(1920 * unit(rng));
      out << t << " down " << x << ' ' << y << '\n' << t + 0.05 << " up " << x << ' ' << y << '\n';
    } else {
      const int x = 100 + static_cast<int>(880 * unit(rng)), y = 300 + static_cast<int>(600 * unit(rng));
      const int x2 = x + static_cast<int>(800 * unit(rng)) - 400, y2 = y + static_cast<int>(900 * unit(rng)) - 300;
      out << t << " down " << x << ' ' << y << '\n'
          << t + 0.2 << " move " << x2 << ' ' << y2 << '\n'
          << t + 0.3 << " up " << x2 << ' ' << y2 << '\n';
    }
  }
  return out.str();
}

class Monkey : public ::testing::TestWithParam<uint32_t> {};

TEST_P(Monkey, TheAppSurvivesARestlessPlayer) {
  bool quit = false;
  game::UIControl::gQuitApp = [&] { quit = true; };
  testsupport::AppHarness app;
  ASSERT_TRUE(app.StartToHome());
  eng::InputScript script = eng::InputScript::Parse(RestlessScript(GetParam(), 600), "restless player");
  int brokenTop = 0, negativeCoins = 0;
  for (double until = 3; until <= 600 && !quit; until += 1) {
    app.Replay(script, until);
    if (!app.control().mCurrentTopDialog) ++brokenTop;
    if (game::DataUser::Instance()->GetDataUser().coins < 0) ++negativeCoins;
  }
  game::UIControl::gQuitApp = nullptr;
  EXPECT_EQ(brokenTop, 0);
  EXPECT_EQ(negativeCoins, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::Values(1u, 2u, 5u, 8u));

}  // namespace
