/*
 * Reads the options, creates the host and builds the app's scene inside the callback given to Run.
 * The two bot options only record a choice while parsing; the bots are attached once the scene
 * exists. A bot's final callback prints its line and asks the host to quit, and Run's result
 * becomes the exit status.
 */
#include "app/GameApp.h"

#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "base/GameInfo.h"
#include "bots/AutoPlay.h"
#include "bots/ChallengeAutoPlay.h"
#include "engine/core/Scene.h"
#include "engine/host/Host.h"
#include "scene/AppScene.h"
#include "scene/Theme.h"
#include "ui/UIControl.h"

namespace game {

namespace {
constexpr uint32_t kChallengeBotSeed = 20240611u;
}  // namespace

int RunGameApp(int argc, char** argv, std::ostream& out, std::ostream& err) {
  // Written by the option handlers through references; zero means that no classic bot is attached.
  int autoplayTurns = 0;
  bool autoplayChallenge = false;
  std::vector<eng::ExtraOption> extras{
      {"--autoplay", "N", "play N classic turns by the built-in bot, then quit and print a summary",
       [&](const std::string& v) {
         // The whole text must be one positive number: "12" passes, "12x" leaves p before the end,
         // and "0" fails the last test.
         auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), autoplayTurns);
         return ec == std::errc() && p == v.data() + v.size() && autoplayTurns > 0;
       }},
      {"--autoplay-challenge", "", "play the day's daily challenge by the built-in bot, then quit and print a summary",
       [&](const std::string&) {
         autoplayChallenge = true;
         return true;
       }}};
  eng::HostOptions options;
  eng::ParseResult parsed = eng::ParseHostOptions(argc, argv, options, extras, out, err);
  // Parsing can end the run with its own exit code, before a host is made.
  if (!parsed.run) return parsed.exitCode;

  eng::HostDef def;
  def.title = kGameTitle;
  def.org = kOrgName;
  def.app = kAppName;
  def.clearColor = theme::kLetterbox;
  def.bundledRemoteSettings = BRICKVOLLEY_ASSETS_DIR "/remote_settings.json";
  eng::Host host(def, options);
  int status = host.Run([&](eng::Scene& scene, eng::Host& h) {
    UIControl::gQuitApp = [&h] { h.RequestQuit(); };
    UIControl* control = BuildAppScene(scene, h.screenPixels());
    if (autoplayTurns > 0 && control) {
      AutoPlay::Attach(control->canvas.Get(), autoplayTurns, &h.input(), [&out, &h](std::string line) {
        out << line << std::endl;
        h.RequestQuit();
      });
    }
    if (autoplayChallenge && control) {
      // The bot aims with its own generator: a seed given on the command line repeats its game.
      const uint32_t botSeed = options.seed.value_or(kChallengeBotSeed);
      ChallengeAutoPlay::Attach(scene, &h.input(), botSeed, [&out, &h](std::string line) {
        out << line << std::endl;
        h.RequestQuit();
      });
    }
  });
  // The stored lambda refers to the local host, so it must not outlive this function.
  UIControl::gQuitApp = nullptr;
  return status;
}

}  // namespace game
