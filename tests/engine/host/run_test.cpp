// The host's frame loop run in this process, headless, on a scene of its own.
#include "engine/host/Host.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "tests/support/TempDir.h"

namespace {

// A full-screen ad stops game time (time scale 0) and the speed-up doubles it: neither may stretch or
// shorten a run timed with --seconds, or a headless run with an ad up never ends.
TEST(HostRun, SecondsCountFramesWhateverTheTimeScale) {
  for (const float timeScale : {0.0f, 1.0f, 2.0f}) {
    SCOPED_TRACE(timeScale);
    testsupport::TempDir dir;
    eng::HostOptions options;
    options.headless = true;
    options.seconds = 1.0;
    options.dataDir = dir.Path().string();
    eng::Host host(eng::HostDef{}, options);
    const int status = host.Run([timeScale](eng::Scene& scene, eng::Host&) { scene.time().timeScale = timeScale; });
    eng::Log::CloseFile();
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(static_cast<double>(host.frames()), 60.0, 1.0);
  }
}

}  // namespace
