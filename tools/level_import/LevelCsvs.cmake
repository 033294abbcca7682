# The level CSVs the level import reads: the level database of either build is rebuilt when one changes.
set(LEVEL_CSVS
  ${CMAKE_SOURCE_DIR}/assets/Level/QuillmoorLevelConfig.csv
  ${CMAKE_SOURCE_DIR}/assets/Level/QuillmoorLevelType.csv
  ${CMAKE_SOURCE_DIR}/assets/Level/QuillmoorLevelValue.csv)
