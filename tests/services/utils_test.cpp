/*
 * Pins down how the static helpers of `Utils` and the link functions of `game` behave, mostly
 * through tables of inputs and expected results. The file tests work in temporary folders, and the
 * texture test starts a coroutine on a small canvas scene and runs frames by hand. Package folders
 * and the random generator are shared by the whole process, so a test that changes them has to
 * reset or reseed them itself. The link tests go from deciding which links may be opened to what
 * is really handed to the opener.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/services/LogCapture.h"
#include "engine/services/Random.h"
#include "engine/ui/RawImage.h"
#include "services/LinkOpener.h"
#include "services/Utils.h"
#include "tests/support/CanvasScene.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/TempDir.h"

namespace {

using game::Utils;

// Gathering happens in a later test, which ends on a scan that finds nothing, so these answers
// hold even when the tests run in another order.
TEST(Utils, NoPackageCountsAsInstalledBeforeTheyAreGathered) {
  EXPECT_FALSE(Utils::IsPackageInstalled("org.example.App"));
  EXPECT_FALSE(Utils::IsPackageInstalled(""));
}

TEST(Utils, UrlParametersOfAbsoluteLinksOnly) {
  struct Case {
    const char* url;
    const char* key;
    const char* value;
  };
  // An absent key and a link that is refused both give an empty string, so callers can't tell them
  // apart. Keys are case-sensitive, the last duplicate wins (`id=1&id=2` gives 2), the fragment is
  // cut off and escapes stay undecoded. A second `=` in a pair, a space in the link or a scheme
  // starting with a digit gives nothing.
  const std::vector<Case> cases{
      {"market://details?id=a.b&x=1", "id", "a.b"},
      {"market://details?id=a.b&x=1", "x", "1"},
      {"market://details?id=a.b&x=1", "y", ""},
      {"market://details?id=a=b", "id", ""},
      {"https://h/p?id=1&id=2", "id", "2"},
      {"https://h/p?ID=1", "id", ""},
      {"https://h/p?id=5#frag", "id", "5"},
      {"https://h/p?id=%41", "id", "%41"},
      {"details?id=a", "id", ""},
      {"", "id", ""},
      {"://x?id=1", "id", ""},
      {"1ab://x?id=1", "id", ""},
      {"market://details?id=a b", "id", ""},
      {"https://h/p", "id", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Utils::GetUrlParameter(c.url, c.key), c.value) << c.url << " " << c.key;
}

TEST(Utils, InstalledAppsAreTheDesktopEntriesOfTheApplicationFolders) {
  testsupport::TempDir home, system;
  // An `ofstream` doesn't create folders, so `kde` must exist before the entry inside it is
  // written.
  std::filesystem::create_directories(home.Path() / "kde");
  std::ofstream(home.Path() / "org.example.Maps.desktop") << "[Desktop Entry]\n";
  std::ofstream(home.Path() / "kde" / "konsole.desktop") << "[Desktop Entry]\n";
  std::ofstream(home.Path() / "notes.txt") << "not an app";
  std::ofstream(system.Path() / "org.example.Maps.desktop") << "[Desktop Entry]\n";
  // The last folder doesn't exist and must be passed over without spoiling the results of the
  // other two.
  Utils::applicationFolders = {home.Path().string(), system.Path().string(), (system.Path() / "missing").string()};
  std::vector<std::string> apps = Utils::GetAllPackages();
  // Folders are listed in no promised order, so the names are sorted before comparing.
  std::sort(apps.begin(), apps.end());
  // A subfolder becomes a prefix joined by a dash: `kde/konsole.desktop` gives `kde-konsole`. The
  // Maps entry lies in both folders but is listed once, and the text file is left out.
  EXPECT_EQ(apps, (std::vector<std::string>{"kde-konsole", "org.example.Maps"}));
  EXPECT_TRUE(Utils::IsPackageInstalled("org.example.Maps"));
  EXPECT_FALSE(Utils::IsPackageInstalled("org.example"));

  // A new scan replaces the earlier result instead of adding to it, so Maps is no longer installed
  // afterwards.
  Utils::applicationFolders = {(system.Path() / "missing").string()};
  EXPECT_TRUE(Utils::GetAllPackages().empty());
  EXPECT_FALSE(Utils::IsPackageInstalled("org.example.Maps"));
  // The list is static and would otherwise carry this test's temporary path into later tests.
  Utils::applicationFolders.clear();
}

TEST(Utils, TimesTextsAndDigests) {
  EXPECT_EQ(Utils::FormatTime(5), "00:05");
  EXPECT_EQ(Utils::FormatTime(75), "01:15");
  // Minutes don't roll over into hours: 3600 / 60 is shown as 60 minutes.
  EXPECT_EQ(Utils::FormatTime(3600), "60:00");
  // A time below zero (a countdown that ran past its end) shows as zero, never as "00:-5".
  for (const int32_t negative : {-1, -5, -60, -3601, std::numeric_limits<int32_t>::min()})
    EXPECT_EQ(Utils::FormatTime(negative), "00:00") << negative;
  // Empty text gives no list at all, so a caller must check before dereferencing; an empty field
  // between two commas is kept as an empty string.
  EXPECT_FALSE(Utils::SplitStr("").has_value());
  EXPECT_EQ(*Utils::SplitStr("a,,b"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(Utils::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Utils::Md5Sum("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  // These two bytes are one accented letter in UTF-8, which covers text outside ASCII.
  EXPECT_EQ(Utils::Md5Sum("\xc3\xa9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");
  // Surrounding spaces are accepted, but trailing letters reject the whole number and the second
  // argument is returned instead.
  EXPECT_EQ(Utils::ParserInt(" -12 ", 0), -12);
  EXPECT_EQ(Utils::ParserInt("12a", 9), 9);
  EXPECT_NEAR(Utils::GetUnixTime(), static_cast<double>(std::time(nullptr)), 2);
}

TEST(Utils, AShuffleOfOneDrawsNothingAndLongerOnesKeepTheirElements) {
  eng::Random::Seed(7);
  const std::uint32_t first = eng::Random::NextU32();
  // Seeding again rewinds the generator. If shuffling one element drew a number, the next draw
  // would be the second of the sequence and differ from `first`.
  eng::Random::Seed(7);
  std::vector<int> one{42};
  Utils::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{42});
  EXPECT_EQ(eng::Random::NextU32(), first);
  std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
  Utils::Shuffle(many);
  // Sorting back shows that no element was lost or doubled; whether the order changed isn't
  // checked.
  std::sort(many.begin(), many.end());
  EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(Utils::GetRandomInt(0), 0);
}

TEST(Utils, FilesAreMadeCopiedWithoutOverwritingAndDeleted) {
  testsupport::TempDir dir;
  // Neither `a` nor `b` exists yet, so `CreateFile` has to make the parent folders too.
  const std::string file = (dir.Path() / "a" / "b" / "f.txt").string();
  Utils::CreateFile(file, "one");
  ASSERT_TRUE(Utils::isFileExists(file));
  const std::string copy = (dir.Path() / "copy.txt").string();
  Utils::CreateFile(copy, "old");
  Utils::CopyFile(file, copy);
  std::ifstream in(copy);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "old");
  Utils::DeleteFile(file);
  EXPECT_FALSE(Utils::isFileExists(file));
  // Deleting a file that is already gone must pass quietly.
  Utils::DeleteFile(file);
}

TEST(Utils, SetTextureLoadsALocalPictureAFrameLaterAndLogsAMissingOne) {
  testsupport::TempDir dir;
  const std::string png = (dir.Path() / "pic.png").string();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(IMG_SavePNG(surface, png.c_str()), 0);
  SDL_FreeSurface(surface);

  testsupport::CanvasScene ui;
  auto* image = ui.AddRect("Picture", {100, 100})->AddComponent<eng::RawImage>();
  ui.scene.coroutines().Start(Utils::SetTexture(image, png));
  // Starting the coroutine doesn't set the texture yet; it arrives during the next frame.
  EXPECT_FALSE(image->texture);
  ui.Frame();
  ASSERT_TRUE(image->texture);
  // The texture keeps the picture's own 4 pixels, whatever the 100-unit size of the rect.
  EXPECT_EQ(image->texture->width(), 4);

  // Capture starts after the successful load, so the single line expected below belongs to the
  // missing picture.
  eng::LogCapture log;
  auto* other = ui.AddRect("Other", {100, 100})->AddComponent<eng::RawImage>();
  ui.scene.coroutines().Start(Utils::SetTexture(other, "file:///" + (dir.Path() / "none.png").string()));
  ui.Frame();
  EXPECT_FALSE(other->texture);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("error: "), std::string::npos);
  // The marker `error: ` is 7 characters long, so the line must go on for at least one more after
  // it.
  EXPECT_GT(log.Lines()[0].text.size(), log.Lines()[0].text.find("error: ") + 7) << "the load's error text";
}

TEST(Links, OnlyStorePagesAndPlainHttpsLinksAreOpened) {
  // A store link must carry exactly one non-empty `id` and nothing else, and the scheme must be in
  // lower case. Ordinary web links with `&` are refused as well, although `&` is valid in a URL.
  const std::vector<std::pair<std::string, bool>> cases{
      {"market://details?id=com.a_b.c9", true},
      {"https://example.com/x?y=1,2+3%20#top", true},
      {"https://play.google.com/store/apps/details?id=com.a_b.c9", true},
      {"market://details?id=", false},
      {"market://details?id=a;rm -rf ~", false},
      {"market://details?id=a&x=1", false},
      {"market://search?q=a", false},
      {"https://", false},
      {"https:///etc", false},
      {"http://example.com", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https://a b", false},
      {"https://x\n", false},
      {"https://x\"onload", false},
      {"HTTPS://example.com", false},
      // Nothing a shell could misread, even where a link might carry it.
      {"https://example.com/x?y=1&z=2", false},
      {"https://example.com/a;b", false},
      {"https://example.com/a|b", false},
      {"https://example.com/$(id)", false},
      {"https://example.com/*", false},
      {"https://example.com/'a'", false},
      {"https://example.com/a!b", false},
      {"https://example.com/\xc3\xa9", false},
      {"", false},
      {"--help", false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(game::IsOpenableLink(url), ok) << url;
  // Hex digits count in either case: `%2F` and `%2f` both become a slash. Incomplete or non-hex
  // escapes, as in the next two checks, stay as they are.
  EXPECT_EQ(game::UnescapeLink("market%3A%2F%2fdetails%3Fid%3Da"), "market://details?id=a");
  EXPECT_EQ(game::UnescapeLink("100%"), "100%");
  EXPECT_EQ(game::UnescapeLink("%zz%4"), "%zz%4");
}

// The desktop and the browser have no store app: a store link is handed over as the store's web page of
// the same app (before, the desktop's opener got "market://..." and could not show it).
TEST(Links, AStoreLinkOpensAsTheStoresWebPageWhereNoStoreAppLives) {
  testsupport::RecordingUrlOpener links;
  EXPECT_TRUE(game::OpenLink("market://details?id=org.example.App"));
  EXPECT_TRUE(game::OpenLink("https://example.com/page"));
  // The store link is rewritten with its id kept, while the web link passes through unchanged, in
  // the order of the calls.
  EXPECT_EQ(links.opened, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=org.example.App",
                                                    "https://example.com/page"}));
  // Both forms of a store link count. The host must match in full, so one that merely begins with
  // `play.google.com` is refused, as is an empty id or an extra parameter.
  const std::vector<std::pair<std::string, bool>> storePages{
      {"market://details?id=org.example.App", true},
      {"https://play.google.com/store/apps/details?id=org.example.App", true},
      {"https://play.google.com/store/apps/details?id=", false},
      {"https://play.google.com/store/apps/details?id=a&b=c", false},
      {"https://example.com/?id=org.example.App", false},
      {"https://play.google.com.example.com/store/apps/details?id=a", false},
  };
  for (const auto& [url, page] : storePages) EXPECT_EQ(game::IsStorePage(url), page) << url;
}

}  // namespace
