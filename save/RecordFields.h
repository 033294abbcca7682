#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

/// Reading a stored record member by member, for every record of the game (user data, settings,
/// statistics, the calendar, the rating state...). A record names its members once:
///
///   void ReadFields(FieldReader& r, DataCalendarSave& s) {
///     r.Read("month", s.month);
///     r.Read("done", s.done);
///   }
///
/// and GameSaveData::LoadOrForget / LoadOrCreate then read it through FieldReader: a member that is
/// missing keeps the field's default quietly; a member of the wrong type, or a number out of the field's
/// range, keeps the default with one error line naming the record and the member, and the record's
/// original text is kept in the data folder. Every other member is read as stored.
///
/// Numbers are checked, never converted blindly: an int32 field takes only a whole number within 32 bits
/// (1e20, 2147483648 or 1.5 are damage, 7.0 reads as 7).
namespace game {

using Json = nlohmann::ordered_json;

namespace fields {
/// Reads `j` into `out` when it is a value of that type and range; false (and `out` untouched) otherwise.
[[nodiscard]] bool ReadValue(const Json& j, int32_t& out);
[[nodiscard]] bool ReadValue(const Json& j, bool& out);
[[nodiscard]] bool ReadValue(const Json& j, std::string& out);
template <class T>
[[nodiscard]] bool ReadValue(const Json& j, std::vector<T>& out) {
  if (!j.is_array()) return false;
  std::vector<T> read(j.size());
  for (size_t i = 0; i < read.size(); ++i)
    if (!ReadValue(j[i], read[i])) return false;
  out = std::move(read);
  return true;
}

/// What a value of the type must be, for log lines ("a whole number of 32 bits"), and the plural.
[[nodiscard]] std::string Kind(const int32_t*);
[[nodiscard]] std::string Kind(const bool*);
[[nodiscard]] std::string Kind(const std::string*);
[[nodiscard]] std::string Kinds(const int32_t*);
[[nodiscard]] std::string Kinds(const bool*);
[[nodiscard]] std::string Kinds(const std::string*);
template <class T>
[[nodiscard]] std::string Kinds(const std::vector<T>*) {
  return "lists of " + Kinds(static_cast<const T*>(nullptr));
}
template <class T>
[[nodiscard]] std::string Kind(const std::vector<T>*) {
  return "a list of " + Kinds(static_cast<const T*>(nullptr));
}

/// A short form of a stored value for log lines (long values are cut).
[[nodiscard]] std::string Shown(const Json& j);

/// Whether T is a type ReadValue checks (numbers, switches, texts and lists of them).
template <class T>
concept Checked = requires(const Json& j, T& t) {
  { ReadValue(j, t) } -> std::same_as<bool>;
};

/// Elements that did not read in a list read element by element: how many, and the first of them.
struct BadElements {
  std::size_t count = 0;
  const Json* first = nullptr;
  void Add(const Json& j) {
    if (count++ == 0) first = &j;
  }
};
/// Reads `j` as ReadValue does, except that in a list (at any depth) an element that does not read takes
/// its default alone and is counted in `bad`; a list that is not a list at all is one bad element.
template <class T>
void ReadEachValue(const Json& j, T& out, BadElements& bad) {
  if (!ReadValue(j, out)) {
    out = T{};
    bad.Add(j);
  }
}
template <class T>
void ReadEachValue(const Json& j, std::vector<T>& out, BadElements& bad) {
  out.clear();
  if (!j.is_array()) {
    bad.Add(j);
    return;
  }
  out.resize(j.size());
  for (size_t i = 0; i < out.size(); ++i) ReadEachValue(j[i], out[i], bad);
}
}  // namespace fields

/// One stored record read member by member; see the top of this file.
class FieldReader {
 public:
  /// `object` is the record's JSON object; `record` its key in the store, for log lines.
  FieldReader(const Json& object, std::string record) : object_(object), record_(std::move(record)) {}

  /// Reads member `name` into `field`, or leaves `field` as it is (its default), logging when the
  /// member is there but does not read.
  template <class T>
  void Read(const char* name, T& field) {
    const auto it = object_.find(name);
    if (it == object_.end()) return;
    if (fields::ReadValue(*it, field)) return;
    Damaged(name, *it, fields::Kind(static_cast<const T*>(nullptr)));
  }
  /// Reads list member `name` element by element (lists of lists too): an element that does not read
  /// takes its default and the others are kept, with one error line for all of them.
  template <class T>
  void ReadEach(const char* name, std::vector<T>& field) {
    const auto it = object_.find(name);
    if (it == object_.end()) return;
    if (!it->is_array()) {
      Damaged(name, *it, fields::Kind(static_cast<const std::vector<T>*>(nullptr)));
      return;
    }
    fields::BadElements bad;
    fields::ReadEachValue(*it, field, bad);
    if (bad.count > 0) DamagedElements(name, bad);
  }
  /// True once any member did not read.
  [[nodiscard]] bool damaged() const { return damaged_; }

 private:
  void Damaged(const char* name, const Json& value, const std::string& kind);
  void DamagedElements(const char* name, const fields::BadElements& bad);

  const Json& object_;
  std::string record_;
  bool damaged_ = false;
};

/// Whether a record type names its members for FieldReader.
template <class T>
concept ReadByFields = requires(FieldReader& r, T& t) { ReadFields(r, t); };

/// `value` + `step`, held at the ends of int32 instead of wrapping (counters, coins, balls).
[[nodiscard]] int32_t SaturatingAdd(int32_t value, int32_t step);

}  // namespace game
