/*
 * Lets platform-facing code run in tests with no phone behind it: constructors put a recorder into
 * an engine-wide slot and destructors empty that slot, so only one recorder of a kind should live
 * at a time. Requests from the code under test become lines of text in call order, ready to
 * compare. Ad results travel the other way: the test calls Loaded, Failed, Closed or Watch on an
 * ad object, which runs the callbacks set on it. The Java bridge answers at once with numbered
 * references whose names keep later log lines readable.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdsPlugin.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/UrlOpener.h"
#include "engine/services/RemoteSettings.h"

/// Recording stand-ins of the phone's platform for tests: remote settings, the ads SDK plug-in, the link
/// opener and the Java bridge. Each installs itself while it lives and writes what it was asked in `calls`.
namespace testsupport {

/// Remote settings holding `values` while it lives (empty again afterwards).
class ScopedRemoteSettings {
 public:
  explicit ScopedRemoteSettings(std::map<std::string, std::string> values) {
    // The destructor clears the settings and does not bring back earlier ones, so a scope opened
    // inside another leaves the outer one empty when it ends.
    eng::RemoteSettings().SetValues(std::move(values));
  }
  ~ScopedRemoteSettings() { eng::RemoteSettings().Clear(); }
};

/// Links handed to the platform.
class RecordingUrlOpener {
 public:
  RecordingUrlOpener() {
    // The lambda holds this object's address, so the recorder must stay in place until its
    // destructor removes the backend. Returning true reports the link as opened.
    eng::UrlOpener::SetBackend([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  ~RecordingUrlOpener() { eng::UrlOpener::SetBackend(nullptr); }
  std::vector<std::string> opened;
};

/// The ads SDK plug-in: nothing loads by itself; a test makes each object report what it wants.
class RecordingAdsPlugin : public eng::ads::AdsPlugin {
 public:
  std::vector<std::string> calls;

  // Each part brings its own leading space, so the text joins straight onto the call's name: an
  // extra a=1 and a test device X give "banner load a=1 test:X". A request with neither adds
  // nothing.
  static std::string Describe(const eng::ads::AdRequest& r) {
    std::string text;
    for (const auto& [k, v] : r.extras) text += " " + k + "=" + v;
    for (const auto& d : r.testDevices) text += " test:" + d;
    return text;
  }

  class Banner : public eng::ads::BannerView {
   public:
    explicit Banner(RecordingAdsPlugin& p) : p_(p) {}
    void LoadAd(const eng::ads::AdRequest& r) override { p_.calls.push_back("banner load" + Describe(r)); }
    void Show() override { p_.calls.push_back("banner show"); }
    void Hide() override { p_.calls.push_back("banner hide"); }
    void Destroy() override { p_.calls.push_back("banner destroy"); }
    void Loaded() { if (OnAdLoaded) OnAdLoaded(); }
    void Failed(const std::string& m = "no fill") { if (OnAdFailedToLoad) OnAdFailedToLoad(m); }
   private:
    RecordingAdsPlugin& p_;
  };
  class Interstitial : public eng::ads::InterstitialAd {
   public:
    explicit Interstitial(RecordingAdsPlugin& p) : p_(p) {}
    void LoadAd(const eng::ads::AdRequest& r) override { p_.calls.push_back("interstitial load" + Describe(r)); }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
      p_.calls.push_back("interstitial show");
      // One load covers one showing: IsLoaded stays false from here until the test calls Loaded
      // again.
      loaded = false;
    }
    void Destroy() override { p_.calls.push_back("interstitial destroy"); }
    void Loaded() {
      // Set before the callback, so a handler that checks IsLoaded or shows the ad at once finds
      // it ready.
      loaded = true;
      if (OnAdLoaded) OnAdLoaded();
    }
    void Failed(const std::string& m = "no fill") { if (OnAdFailedToLoad) OnAdFailedToLoad(m); }
    void Opening() { if (OnAdOpening) OnAdOpening(); }
    void Closed() { if (OnAdClosed) OnAdClosed(); }
    bool loaded = false;
   private:
    RecordingAdsPlugin& p_;
  };
  class Video : public eng::ads::RewardBasedVideoAd {
   public:
    explicit Video(RecordingAdsPlugin& p) : p_(p) {}
    void LoadAd(const eng::ads::AdRequest& r, const std::string& unit) override {
      p_.calls.push_back("video load " + unit + Describe(r));
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
      p_.calls.push_back("video show");
      loaded = false;
    }
    void Loaded() {
      loaded = true;
      if (OnAdLoaded) OnAdLoaded();
    }
    void Failed(const std::string& m = "no fill") { if (OnAdFailedToLoad) OnAdFailedToLoad(m); }
    /// Opened, then watched to the reward or not, then closed.
    void Watch(bool toTheEnd) {
      // The reward comes before the close, so a close handler can already tell whether it was
      // earned. Watch(false) leaves out just the reward. The loaded flag is neither checked nor
      // changed here.
      if (OnAdOpening) OnAdOpening();
      if (toTheEnd && OnAdRewarded) OnAdRewarded();
      if (OnAdClosed) OnAdClosed();
    }
    bool loaded = false;
   private:
    RecordingAdsPlugin& p_;
  };

  // Video only stores the reference, so it can be given *this before the plug-in is fully
  // constructed.
  RecordingAdsPlugin() : video(*this) { eng::ads::InstallPlugin(this); }
  ~RecordingAdsPlugin() override { eng::ads::InstallPlugin(nullptr); }

  std::unique_ptr<eng::ads::BannerView> CreateBannerView(const std::string& unitId, eng::ads::AdSize,
                                                         eng::ads::AdPosition position) override {
    calls.push_back("banner create " + unitId + (position == eng::ads::AdPosition::Top ? " top" : " bottom"));
    auto b = std::make_unique<Banner>(*this);
    // Ownership goes to the caller. This raw pointer is the test's view of the newest banner,
    // usable only while the caller keeps it; the interstitial pointer works the same way.
    banner = b.get();
    return b;
  }
  std::unique_ptr<eng::ads::InterstitialAd> CreateInterstitial(const std::string& unitId) override {
    calls.push_back("interstitial create " + unitId);
    auto i = std::make_unique<Interstitial>(*this);
    interstitial = i.get();
    return i;
  }
  eng::ads::RewardBasedVideoAd& RewardedVideo() override { return video; }

  Banner* banner = nullptr;
  Interstitial* interstitial = nullptr;
  Video video;
};

/// A Java side that answers every class, field and call with a new object and writes each call down.
class RecordingJavaBridge : public eng::java::Bridge {
 public:
  std::vector<std::string> calls;
  /// Answers for particular fields or calls ("Class.field" or "method"), instead of a new object.
  std::map<std::string, eng::java::Value> answers;

  RecordingJavaBridge() { eng::java::Install(this); }
  ~RecordingJavaBridge() override { eng::java::Install(nullptr); }

  // Lookups are not logged, and the same name gives the same reference again, whereas NewObject
  // makes a new one on each call.
  eng::java::Ref FindClass(const std::string& name) override { return Named(name); }
  eng::java::Ref NewObject(const std::string& name) override {
    calls.push_back("new " + name);
    return New("new " + name);
  }
  eng::java::Value GetStatic(eng::java::Ref cls, const std::string& field) override {
    const std::string key = NameOf(cls) + "." + field;
    calls.push_back("get " + key);
    if (auto it = answers.find(key); it != answers.end()) return it->second;
    return New(key);
  }
  eng::java::Value CallStatic(eng::java::Ref cls, const std::string& method,
                              const std::vector<eng::java::Value>& args) override {
    calls.push_back(NameOf(cls) + "." + method + "(" + Args(args) + ")");
    return Answer(method);
  }
  eng::java::Value Call(eng::java::Ref object, const std::string& method,
                        const std::vector<eng::java::Value>& args) override {
    calls.push_back(NameOf(object) + "->" + method + "(" + Args(args) + ")");
    return Answer(method);
  }

 private:
  // The key is the method name alone, so one entry answers that method on every class and object;
  // static fields need "Class.field". Without an entry the result is named after the call, so
  // calling close on what open returned logs as "open()->close()".
  eng::java::Value Answer(const std::string& method) {
    if (auto it = answers.find(method); it != answers.end()) return it->second;
    return New(method + "()");
  }
  eng::java::Ref Named(const std::string& name) {
    for (const auto& [id, n] : names_)
      if (n == name) return {id};
    return New(name);
  }
  eng::java::Ref New(const std::string& name) {
    // Entries are never removed, so size plus one is always a free id. Ids start at 1, which
    // leaves 0 to be printed as "null" by NameOf.
    const std::uint64_t id = names_.size() + 1;
    names_[id] = name;
    return {id};
  }
  std::string NameOf(eng::java::Ref ref) const {
    auto it = names_.find(ref.id);
    return it == names_.end() ? "null" : it->second;
  }
  // Strings are quoted and objects appear by name, so a logged call reads like m(true, 3, "x",
  // Foo). A value of a type not listed here prints as null.
  std::string Args(const std::vector<eng::java::Value>& args) const {
    std::string text;
    for (const auto& a : args) {
      if (!text.empty()) text += ", ";
      if (std::holds_alternative<bool>(a)) text += std::get<bool>(a) ? "true" : "false";
      else if (std::holds_alternative<int32_t>(a)) text += std::to_string(std::get<int32_t>(a));
      else if (std::holds_alternative<std::string>(a)) text += "\"" + std::get<std::string>(a) + "\"";
      else if (std::holds_alternative<eng::java::Ref>(a)) text += NameOf(std::get<eng::java::Ref>(a));
      else text += "null";
    }
    return text;
  }
  std::map<std::uint64_t, std::string> names_;
};

}  // namespace testsupport
