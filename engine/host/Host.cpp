/*
 * Runs one game from start to exit: it locks the data folder, opens the services, window and
 * sound, builds the scene, steps frames, then saves. Run goes through OpenServices, StartScene,
 * StepFrame and FinishRun in that order, and each stage relies on what the one before left in
 * `impl_` and `scene_`. Input, sound, ads and notifications are installed as pointers into
 * `impl_`, which the destructor takes back before those objects go. Headless runs follow the same
 * path with fixed 1/60 s frames, and draw only for a screenshot.
 */
#include "engine/host/Host.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <random>

#include "engine/ads/SandboxAds.h"
#include "engine/core/Scene.h"
#include "engine/host/DataDirLock.h"
#include "engine/host/FrameLoop.h"
#include "engine/host/QuitSignals.h"
#include "engine/platform/AppPause.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Display.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/Painter.h"
#include "engine/platform/TextRenderer.h"
#include "engine/services/DataDir.h"
#include "engine/services/LocalClock.h"
#include "engine/services/Log.h"
#include "engine/services/PrefsStore.h"
#include "engine/services/Random.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/ServiceSequences.h"
#include "engine/services/TimedScheduler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/SoundSource.h"
#include "engine/ui/UIRenderer.h"

namespace eng {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
}

// Members are destroyed in reverse order of declaration, so the lock has to stay first here to be
// released last.
struct Host::Impl {
  DataDirLock dataDirLock;  // held until the host is gone, final save included
  Display display;
  Audio audio;
  InputState input;
  std::unique_ptr<Painter> painter;
  std::unique_ptr<TextRenderer> text;
  InputScript script;
  // Zero until the first fit, so the first real size counts as a change in FitCanvas.
  Vec2 fittedSize{};
  std::unique_ptr<ads::SandboxAds> ads;
  std::unique_ptr<DesktopNotifications> notifications;
  FramePacer pacer;
  double elapsed = 0;  // seconds of frames run, the clock scripted input follows
};

Host::Host(HostDef def, HostOptions options)
    : impl_(std::make_unique<Impl>()), def_(std::move(def)), options_(std::move(options)) {
  // Both sides must be positive to replace the size in `def_`; otherwise that size stands.
  if (options_.windowWidth > 0 && options_.windowHeight > 0) {
    def_.width = options_.windowWidth;
    def_.height = options_.windowHeight;
  }
}

// Takes back the installed pointers first, so that no caller is handed an object being torn down.
// The rest goes backwards through the construction: the text renderer uses the painter, and the
// painter uses the display's renderer, so each is gone before what it draws through.
Host::~Host() {
  ads::InstallPlugin(nullptr);
  InstallNotifications(nullptr);
  Input::SetState(nullptr);
  SetAudioOutput(nullptr);
  impl_->text.reset();
  impl_->painter.reset();
  impl_->audio.Close();
  impl_->display.Close();
}

InputState& Host::input() { return impl_->input; }

Vec2 Host::screenPixels() const {
  const IntSize px = impl_->display.PixelSize();
  // While the display reports no size, the size asked for stands in.
  if (px.w > 0 && px.h > 0) return {static_cast<float>(px.w), static_cast<float>(px.h)};
  return {static_cast<float>(def_.width), static_cast<float>(def_.height)};
}

// The order matters: the lock comes before the log and the preferences, which work in that folder,
// and the display before the painter built on its renderer. On false, Run returns `exitStatus_`,
// which is 1 unless LockDataDir has set it to 3.
bool Host::OpenServices() {
  dataDir_ = options_.dataDir.empty() ? DefaultDataDir(def_.org, def_.app) : options_.dataDir;
  if (dataDir_.empty()) dataDir_ = ".";
  EnsureDir(dataDir_);
  if (!LockDataDir()) return false;
  Log::OpenFile(dataDir_);
  Log::Info(def_.title + " starting; data folder " + dataDir_);
  Prefs().Open(dataDir_);
  if (options_.date) {
    LocalClock::ShiftToDate(*options_.date);
    Log::Info("Local date set to " + FormatIsoDate(*options_.date));
  }

  // Logged whether given or drawn, so a random run's seed can be passed to --seed later. The
  // sandbox ads get the same number.
  uint32_t seed = options_.seed ? *options_.seed : std::random_device{}();
  Random::Seed(seed);
  Log::Info("Random seed = " + std::to_string(seed));
  OpenPlatformServices(seed);

  DisplayDef dd;
  dd.title = def_.title;
  dd.width = def_.width;
  dd.height = def_.height;
  dd.headless = options_.headless;
  if (!impl_->display.Open(dd)) return false;
  impl_->painter = std::make_unique<Painter>(impl_->display.Renderer(), impl_->display.SoftwareFrame());
  impl_->text = std::make_unique<TextRenderer>(*impl_->painter);

  AudioDef ad;
  ad.enabled = !options_.headless;
  impl_->audio.Open(ad);
  SetAudioOutput(&impl_->audio);
  Input::SetState(&impl_->input);

  if (!options_.inputFile.empty()) impl_->script = InputScript::Load(options_.inputFile);
  return true;
}

// The phone's platform services, as desktop stand-ins a player can see working.
void Host::OpenPlatformServices(uint32_t seed) {
  SetCurrentDataDir(dataDir_);
  std::vector<std::filesystem::path> settings;
  if (!options_.remoteSettingsFile.empty()) settings.emplace_back(options_.remoteSettingsFile);
  // The copy a phone keeps of the values it last fetched.
  const std::filesystem::path cached = std::filesystem::path(dataDir_) / "remote_settings.json";
  std::error_code ec;
  // With an error_code the check gives false instead of throwing, so a folder that can't be
  // examined counts as having no cached copy.
  if (std::filesystem::exists(cached, ec)) settings.push_back(cached);
  if (!RemoteSettings().LoadOverBundled(def_.bundledRemoteSettings, settings))
    Log::Warning("RemoteSettings: no settings could be read");

  ads::SandboxSettings sandbox;
  sandbox.seed = seed;
  if (options_.adFillPercent) sandbox.fillPercent = *options_.adFillPercent;
  impl_->ads = std::make_unique<ads::SandboxAds>(sandbox);
  ads::InstallPlugin(impl_->ads.get());
  impl_->notifications = std::make_unique<DesktopNotifications>(dataDir_);
  InstallNotifications(impl_->notifications.get());
}

void Host::FitCanvas() {
  IntSize px = impl_->display.PixelSize();
  Vec2 size{static_cast<float>(px.w), static_cast<float>(px.h)};
  Canvas* canvas = Canvas::Main();
  // No canvas or an empty size leaves `fittedSize` as it was, so a later frame tries again.
  if (!canvas || size.x <= 0 || size.y <= 0) return;
  if (size == impl_->fittedSize) return;
  canvas->Fit(size);
  impl_->fittedSize = size;
  // Scripted positions are canvas units from the lower-left corner, y up.
  impl_->script.SetCanvasToPixels([this](Vec2 c) {
    const Canvas* cv = Canvas::Main();
    const Vec2 screen = cv ? cv->CanvasToScreen(c) : c;
    // Screen y counts up from the bottom and input pixels down from the top: at a fitted height of
    // 960, y = 100 becomes 860. The height is read at each call, so it follows a resize.
    return Vec2{screen.x, impl_->fittedSize.y - screen.y};
  });
}

void Host::Render(Scene& scene) {
  // A frame whose draws are those of the last one leaves the picture as it is.
  impl_->display.BeginKeptFrame();
  impl_->painter->BeginFrame(def_.clearColor);
  // Without a main canvas the frame is just the clear colour.
  if (Canvas* canvas = Canvas::Main()) {
    DrawContext ctx{*impl_->painter, *impl_->text, *canvas};
    // A letter-boxed canvas leaves the bars beside it in the clear colour.
    impl_->painter->PushClip(canvas->PainterViewport());
    RenderTree(scene.root(), ctx);
    impl_->painter->PopClip();
  }
  impl_->painter->EndFrame();
  impl_->display.EndFrame();
}

// Runs before the log is open, so its messages go to stderr, and to a message box when there is a
// window to expect.
bool Host::LockDataDir() {
  switch (impl_->dataDirLock.Acquire(dataDir_)) {
    case DataDirLock::State::Held:
      return true;
    case DataDirLock::State::Unavailable:
      // Without a folder there is nothing another copy could spoil: the run goes on and says why.
      std::fprintf(stderr, "%s: cannot lock the data folder %s (%s)\n", def_.title.c_str(), dataDir_.c_str(),
                   impl_->dataDirLock.why().c_str());
      return true;
    case DataDirLock::State::TakenByAnother:
      break;
  }
  // Another copy owns the folder: say so and leave before a single file is touched (the log included).
  const std::string text = def_.title + " is already running with the data folder " + dataDir_ +
                           ". Close it before starting another copy.";
  std::fprintf(stderr, "%s\n", text.c_str());
  if (!options_.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, def_.title.c_str(), text.c_str(), nullptr);
  exitStatus_ = kExitAlreadyRunning;
  return false;
}

int Host::Run(const std::function<void(Scene&, Host&)>& build) {
  quit_signals::Install();
  if (!OpenServices()) return exitStatus_;
  StartScene(build);
  int status = 0;
  // FinishRun's result comes back through the reference to `status`. On the desktop it is set by
  // the time the loop returns; in the browser the call never returns, and the stack left in place
  // keeps `status` valid for the callbacks.
  RunFrameLoop([this] { return StepFrame(); }, [this, &status] { status = FinishRun(); });
  return status;
}

void Host::StartScene(const std::function<void(Scene&, Host&)>& build) {
  scene_ = std::make_unique<Scene>();
  build(*scene_, *this);
  // Has to follow `build`, as FitCanvas does nothing until there is a main canvas.
  FitCanvas();
  impl_->pacer = FramePacer(60, !options_.headless && !FrameLoopWaitsForDisplay());
}

bool Host::StepFrame() {
  // RequestQuit and signals are noticed here, between frames, so a frame under way still reaches
  // EndFrame and is counted.
  if (quit_ || quit_signals::Received() != 0) return false;
  Scene& scene = *scene_;
  const bool headless = options_.headless;
  if (headless) {
    IntSize px = impl_->display.PixelSize();
    // No events are polled without a window, so the frame of input is started by hand, with a
    // scale of 1 for the offscreen picture.
    impl_->input.NewFrame();
    impl_->input.SetPixelMapping(1, {static_cast<float>(px.w), static_cast<float>(px.h)});
  } else {
    PollInput(impl_->input, impl_->display);
    if (impl_->input.QuitRequested()) return false;
    AppPause::Report(impl_->input.InBackground());
  }
  // Fitting comes before the script, whose canvas positions are turned into pixels with the latest
  // fitted size.
  FitCanvas();
  impl_->script.Apply(impl_->elapsed, impl_->input);

  double dt = headless ? kFrameSeconds : impl_->pacer.EndFrame();
  // The first windowed frame has no earlier one to be measured from, so it counts as 1/60 s.
  if (frames_ == 0 && !headless) dt = kFrameSeconds;
  impl_->elapsed += headless ? kFrameSeconds : dt;
  // Update comes before the timed calls because it works out the `deltaTime` they advance by.
  scene.Update(static_cast<float>(dt));
  Scheduler().Advance(scene.time().deltaTime);  // the timed calls follow the time scale
  ServiceSequencer().Advance();
  if (!headless) Render(scene);
  scene.EndFrame();
  ++frames_;
  // The clock scripted input follows: a full-screen ad or a speed-up, which scale game time, do not
  // stretch or shorten a timed run.
  return !(options_.seconds && impl_->elapsed >= *options_.seconds);
}

int Host::FinishRun() {
  if (!options_.screenshot.empty()) {
    // Headless frames were never drawn, so the picture is made here, while the scene still exists.
    Render(*scene_);
    if (impl_->display.SaveScreenshot(options_.screenshot))
      Log::Info("Screenshot saved to " + options_.screenshot);
  }
  if (const int signal = quit_signals::Received())
    Log::Info(std::string("Signal ") + (signal == SIGTERM ? "SIGTERM" : "SIGINT") + " received; closing");
  Log::Info(def_.title + " closing after " + std::to_string(frames_) + " frames");
  scene_.reset();
  // After the scene has gone, so that what its last moments saved is in the store too.
  if (!Prefs().Save()) {
    Log::Error(def_.title + " closing with its last save failed: this run's progress may be lost");
    return kExitSaveFailed;
  }
  return 0;
}

}  // namespace eng
