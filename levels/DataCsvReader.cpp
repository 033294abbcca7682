/*
 * Imports levels from three text assets whose lines belong together by position. CheckInsertTable
 * runs the whole path: it loads the saved list of names, reads config, type and value lines
 * through the two ReadResource methods, then converts, decodes and inserts one level at a time.
 * The readers share the saved list through AddInsertedCsvName, and CheckInsertTable consults it
 * before loading anything. DataLevelManager needs its database first, since an insert without one
 * returns -1 and ends the import.
 */
#include "levels/DataCsvReader.h"

#include <algorithm>

#include "engine/services/Log.h"
#include "engine/services/TextAssets.h"
#include "levels/DataLevelManager.h"
#include "levels/LevelLayout.h"
#include "save/GameSaveData.h"
#include "services/Utils.h"

namespace game {

namespace {

constexpr const char* kLevelFolder = "Level/";

bool Stop(const std::string& why) {
  eng::Log::Error("CheckInsertTable stopped: " + why);
  return false;
}

}  // namespace

std::vector<std::string> DataCsvReader::SplitNonEmptyLines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::string& line : Utils::SplitOn(text, '\n')) {
    // The "\r" goes before the emptiness test, so a blank "\r\n" line is dropped too: "a\r\n\r\nb"
    // gives "a" and "b". A line of spaces is not empty and stays.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> DataCsvReader::LoadInsertedCsvName() {
  // A missing record and a damaged one both end as an empty list, which callers take as nothing
  // read yet.
  return GameSaveData::Instance()
      ->LoadOrForget<std::vector<std::string>>(kInsertedCsvName, "DataCsvReader: InsertedCsvName is damaged: ")
      .value_or(std::vector<std::string>{});
}

void DataCsvReader::AddInsertedCsvName(const std::string& name) {
  std::vector<std::string> names = LoadInsertedCsvName();
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  GameSaveData::Instance()->Save(kInsertedCsvName, names);
}

std::optional<std::vector<std::vector<std::string>>> DataCsvReader::ReadResourceLevelConfigCsv(
    const std::string& fileName) {
  std::optional<std::string> text = eng::TextAssets::Load(kLevelFolder + fileName);
  // Returning here leaves the name unrecorded, so a failed load can be tried again later.
  if (!text) return std::nullopt;
  std::vector<std::vector<std::string>> lines;
  for (const std::string& line : SplitNonEmptyLines(*text)) lines.push_back(Utils::SplitOn(line, ','));
  AddInsertedCsvName(fileName);
  return lines;
}

std::optional<std::vector<std::string>> DataCsvReader::ReadResourceLevelCsv(const std::string& fileName) {
  std::optional<std::string> text = eng::TextAssets::Load(kLevelFolder + fileName);
  if (!text) return std::nullopt;
  std::vector<std::string> lines = SplitNonEmptyLines(*text);
  AddInsertedCsvName(fileName);
  return lines;
}

std::optional<std::vector<int32_t>> DataCsvReader::ListStrChangeToInt(const std::vector<std::string>& data) {
  std::vector<int32_t> numbers;
  for (const std::string& piece : data) {
    // Spaces are not skipped: "1, 2" splits into "1" and " 2", and the second piece fails the
    // whole list.
    std::optional<int32_t> number = ParseCellInt(piece);
    if (!number) {
      eng::Log::Error("DataCsvReader: \"" + piece.substr(0, 16) + "\" is not an integer");
      return std::nullopt;
    }
    numbers.push_back(*number);
  }
  return numbers;
}

std::optional<LevelFloors> DataCsvReader::SplitStrAndChangeToListInt(std::string_view data) {
  return DecodeLevelGridText(data);
}

bool DataCsvReader::CheckInsertTable() {
  // The three lists share the index i, so entry i of each belongs to one set and they must stay
  // equally long.
  const std::vector<std::string> configNames{kLevelConfigName};
  const std::vector<std::string> typeNames{kLevelTypeName};
  const std::vector<std::string> valueNames{kLevelValueName};
  const std::vector<std::string> inserted = LoadInsertedCsvName();
  auto wasRead = [&](const std::string& name) { return std::find(inserted.begin(), inserted.end(), name) != inserted.end(); };

  DataLevelManager* store = DataLevelManager::Instance();
  if (!store) return Stop("no level store");
  for (std::size_t i = 0; i < configNames.size(); ++i) {
    // One recorded name out of the three is enough to skip the set.
    if (wasRead(configNames[i]) || wasRead(typeNames[i]) || wasRead(valueNames[i])) continue;
    auto config = ReadResourceLevelConfigCsv(configNames[i]);
    if (!config) return Stop(configNames[i] + " cannot be loaded");
    auto types = ReadResourceLevelCsv(typeNames[i]);
    if (!types) return Stop(typeNames[i] + " cannot be loaded");
    auto values = ReadResourceLevelCsv(valueNames[i]);
    if (!values) return Stop(valueNames[i] + " cannot be loaded");

    for (std::size_t n = 0; n < config->size(); ++n) {
      // Counts non-blank lines from 1, so it can be lower than the line number in the asset
      // itself.
      const std::string where = " at line " + std::to_string(n + 1) + " of " + configNames[i];
      // All columns must parse although only the first is used: "5,x" stops the import.
      std::optional<std::vector<int32_t>> columns = ListStrChangeToInt((*config)[n]);
      if (!columns || columns->empty()) return Stop("a column that is not an integer" + where);
      // With 3 config lines and 2 type lines, levels 0 and 1 are inserted and n = 2 stops here.
      // Surplus type or value lines are ignored.
      if (n >= types->size() || n >= values->size())
        return Stop("no " + (n >= types->size() ? typeNames[i] : valueNames[i]) + " line for the level" + where);
      const DataLevel level((*columns)[0], (*types)[n], (*values)[n]);
      // The decoded floors are discarded; this is only a check, and the store receives the
      // original texts.
      if (!DecodeLevel(level)) return Stop("level " + std::to_string(level.level_id) + " does not decode" + where);
      if (store->InsertLevelData(level.level_id, level.brick_type, level.brick_value) < 0)
        return Stop("level " + std::to_string(level.level_id) + " was not stored" + where);
    }
  }
  return true;
}

}  // namespace game
