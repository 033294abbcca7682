// Builds the level database that ships with the game from the level CSV assets, through the
// game's own import (DataCsvReader::CheckInsertTable).
//   level_import --assets DIR --out FILE
// The database is written beside FILE first and moved into place only when every level went in.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/services/PrefsStore.h"
#include "engine/services/TextAssets.h"
#include "levels/DataCalendar.h"
#include "levels/DataCsvReader.h"
#include "levels/DataLevelManager.h"
#include "save/GameSaveData.h"

namespace {

constexpr std::size_t kLevelsNeeded = game::kDailyLevelCount;  // one for every daily level id

/// A private, empty save store: the import's record of read assets starts blank on every build.
class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brickvolley-import-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    store_.Open(dir_);
    game::GameSaveData::SetStore(&store_);
  }
  ~ScratchStore() {
    game::GameSaveData::SetStore(nullptr);
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::filesystem::path dir_;
  eng::PrefsStore store_;
};

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path assets, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--assets") assets = argv[i + 1];
    else if (arg == "--out") out = argv[i + 1];
  }
  if (assets.empty() || out.empty()) {
    std::cerr << "usage: level_import --assets DIR --out FILE\n";
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(out.parent_path(), ec);
  std::filesystem::path building = out;
  building += ".building";
  std::filesystem::remove(building, ec);

  // One line per level goes to the log; the build shows only what went wrong.
  eng::Log::SetStderrEnabled(false);
  const eng::Log::SinkToken sink = eng::Log::AddSink([](eng::LogLevel level, std::string_view text) {
    if (level != eng::LogLevel::Info) std::cerr << "level_import: " << text << "\n";
  });
  std::size_t levels = 0;
  bool imported = false;
  {
    ScratchStore save;
    eng::Scene scene;
    eng::TextAssets::SetRoot(assets);
    auto db = game::sql::Database::Open(building, game::sql::OpenMode::ReadWriteCreate);
    if (!db) return 1;
    db->Execute("PRAGMA synchronous = OFF");  // a build product: rebuilt whole when anything fails
    game::DataLevelManager* store = game::DataLevelManager::Instance();
    store->Init(std::move(db));
    imported = game::DataCsvReader::Instance()->CheckInsertTable();
    levels = store->GetAllLevelData().size();
    store->dbManager->Close();
  }
  eng::Log::RemoveSink(sink);
  if (!imported || levels < kLevelsNeeded) {
    std::cerr << "level_import: " << levels << " levels imported from " << assets << ", " << kLevelsNeeded
              << " needed\n";
    std::filesystem::remove(building, ec);
    return 1;
  }
  std::filesystem::rename(building, out, ec);
  if (ec) {
    std::cerr << "level_import: cannot move the database to " << out << ": " << ec.message() << "\n";
    return 1;
  }
  std::cout << "level_import: " << levels << " levels in " << out.string() << "\n";
  return 0;
}
