#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/host/HostOptions.h"

/// The host: opens the window (or runs headless), the sound, the data folder and the log, then runs
/// the frame loop of one scene: input, fixed steps and updates at 60 frames per second (headless:
/// fixed 1/60 s frames as fast as the CPU allows; in the browser: one frame per animation frame),
/// drawing, end of frame.
namespace eng {

class Scene;
class InputState;
class Audio;
class Display;

struct HostDef {
  std::string title = "Game";
  std::string org = "Studio";
  std::string app = "Game";
  int width = 540;
  int height = 960;
  Color clearColor = colors::kBlack;
  /// The remote settings the app ships with, read when neither --remote-settings nor the data folder's
  /// remote_settings.json gives any.
  std::string bundledRemoteSettings;
};

class Host {
 public:
  Host(HostDef def, HostOptions options);
  ~Host();
  Host(const Host&) = delete;

  /// Exit status of a run that found another copy of the game on its data folder.
  static constexpr int kExitAlreadyRunning = 3;
  /// Exit status of a run whose last save failed.
  static constexpr int kExitSaveFailed = 4;

  /// Opens everything and runs `build` on the new scene, then the loop until quit (the window closed,
  /// SIGTERM or SIGINT), then saves. Exit status: 0, 1 when the host could not open, or one above.
  int Run(const std::function<void(Scene&, Host&)>& build);
  /// Ends the loop after the current frame.
  void RequestQuit() { quit_ = true; }

  [[nodiscard]] InputState& input();
  [[nodiscard]] const HostOptions& options() const { return options_; }
  [[nodiscard]] const std::string& dataDir() const { return dataDir_; }
  [[nodiscard]] uint64_t frames() const { return frames_; }
  /// The screen's size in pixels: the window's (or the offscreen picture's) once open.
  [[nodiscard]] Vec2 screenPixels() const;

 private:
  bool OpenServices();
  /// Takes the data folder's lock; false (with exitStatus_ set) when another copy holds it.
  bool LockDataDir();
  void StartScene(const std::function<void(Scene&, Host&)>& build);
  /// One frame of the loop: input, updates, drawing. False once the run should end.
  bool StepFrame();
  /// After the last frame: the screenshot asked for, the closing log lines, the scene's end, the final save.
  int FinishRun();
  void OpenPlatformServices(uint32_t seed);
  void Render(Scene& scene);
  void FitCanvas();

  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<Scene> scene_;
  HostDef def_;
  HostOptions options_;
  std::string dataDir_;
  bool quit_ = false;
  int exitStatus_ = 1;
  uint64_t frames_ = 0;
};

}  // namespace eng
