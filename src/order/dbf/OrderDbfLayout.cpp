#include "order/dbf/OrderDbfLayout.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string_view>

#include "config/LanguageText.h"
#include "data/dbf/DBF_Table.h"
#include "order/OrderTextFields.h"
#include "platform/MessageSink.h"
#include "platform/NoCase.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfRegistry.h"
#include "tables/DbfTables.h"
#include "tables/OwnTableUpgrade.h"

namespace orv::order::orderdbf {

using platform::dbf::FieldInfo;

namespace {

constexpr std::array<const char*, 5> kOrderTables = {"ORDHEAD", "ORDPROP", "ORDCOMP", "ORDSHAPE",
                                                     "ORDSTATUS"};

// The customer table is read, never written by the orders: only the fields
// its lookup and its customer's state go by are needed, in any width.
constexpr std::array<std::string_view, 3> kCustomerNeeds = {"CUSTNUMB", "NAME1", "CUSTTYPE"};

std::string described(const FieldInfo& f) {
  if (f.type == 'D' || f.type == 'M' || f.type == 'L') return std::string(1, f.type);
  std::string s = std::string(1, f.type) + "(" + std::to_string(f.length);
  if (f.type != 'C' && f.decimals > 0) s += "," + std::to_string(f.decimals);
  return s + ")";
}

// A field's kind as the program's values go: a float field holds numbers as
// a numeric one does.
char kindOf(char type) { return type == 'F' ? 'N' : type; }

int wholeDigits(const FieldInfo& f) { return f.length - (f.decimals > 0 ? f.decimals + 1 : 0); }

// A text the order window fills and each store refuses by name when it is
// longer than its field.
bool refusedByValue(const std::string& alias, std::string_view field) {
  for (const OrderTextField& t : orderTextFields()) {
    if (t.dbfField.empty() || t.dbfPacked > 0 || !platform::equalsNoCase(t.dbfField, field)) continue;
    const char* table = t.dbfTable == DbfTable::Header      ? "ORDHEAD"
                        : t.dbfTable == DbfTable::Side      ? "ORDPROP"
                        : t.dbfTable == DbfTable::Component ? "ORDCOMP"
                                                            : "ORDSHAPE";
    if (alias == table) return true;
  }
  return false;
}

bool keeps(const std::string& alias, const FieldInfo& own, const FieldInfo& held) {
  if (kindOf(held.type) != kindOf(own.type)) return false;
  if (alias == "CUSTOMER") return true;
  switch (kindOf(own.type)) {
    case 'C':
      return held.length >= own.length || refusedByValue(alias, own.name);
    case 'N':
      return held.decimals >= own.decimals && wholeDigits(held) >= wholeDigits(own);
    default:
      return true;
  }
}

// The customer table's file where the registry opens it from; empty when
// none stands there.
std::string customerFile(const config::TIniFile& ini) {
  const tables::DbfRegistry registry = tables::SET_DBF_TABLE(ini);
  const tables::DbfTableEntry* e = tables::findEntry(registry, "CUSTOMER");
  if (!e || !platform::fileExists(e->cFolder + e->cFile)) return {};
  return e->cFolder + e->cFile;
}

std::optional<std::vector<FieldInfo>> customerFields(const config::TIniFile& ini, std::string& file) {
  if (data::DBF_Table* open = tables::dbfTable("CUSTOMER"); open && open->aStruc) {
    file = open->cPath + open->cFileName;
    return *open->aStruc;
  }
  file = customerFile(ini);
  if (file.empty()) return std::nullopt;
  const size_t slash = file.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
  data::DBF_Table t(folder, file.substr(folder.size()), "CUSTLAYOUT", {}, false, true, 0, false);
  std::optional<std::vector<FieldInfo>> fields = t.aStruc;
  t.close();
  return fields;
}

}  // namespace

std::string fieldsProblem(const std::string& alias, const std::vector<FieldInfo>& fields) {
  const std::optional<std::vector<FieldInfo>> own = tables::ownTableFields(alias);
  if (!own) return {};
  for (const FieldInfo& f : *own) {
    const bool customer = alias == "CUSTOMER";
    if (customer && std::find(kCustomerNeeds.begin(), kCustomerNeeds.end(), f.name) == kCustomerNeeds.end())
      continue;
    const auto held = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& h) {
      return platform::equalsNoCase(h.name, f.name);
    });
    if (held == fields.end()) return config::text(98491, {f.name, described(f)});
    if (!keeps(alias, f, *held)) return config::text(98492, {f.name, described(f), described(*held)});
  }
  return {};
}

namespace {
// The first of the order tables (or their archive twins) that cannot keep
// every value, in the text given naming its file and why.
std::string orderTablesProblem(bool archive, long words) {
  for (const char* alias : kOrderTables) {
    const data::DBF_Table* t = tables::dbfTable(std::string(alias) + (archive ? "ARCH" : ""));
    if (!t || !t->aStruc) continue;
    if (const std::string why = fieldsProblem(alias, *t->aStruc); !why.empty())
      return config::text(words, {t->cPath + t->cFileName, why});
  }
  return {};
}
}  // namespace

std::string archiveTablesProblem(const std::vector<std::string>& numbers) {
  if (std::string problem = orderTablesProblem(true, 98495); !problem.empty()) return problem;
  // A text narrower in the archive than the program writes it passes when
  // every value of the orders to be moved fits there.
  std::set<std::string> moved;
  for (const std::string& n : numbers) moved.insert(platform::allTrim(n));
  for (const char* alias : kOrderTables) {
    data::DBF_Table* arch = tables::dbfTable(std::string(alias) + "ARCH");
    data::DBF_Table* live = tables::dbfTable(alias);
    const std::optional<std::vector<FieldInfo>> own = tables::ownTableFields(alias);
    if (!arch || !arch->aStruc || !live || !live->aStruc || !own) continue;
    for (const FieldInfo& held : *arch->aStruc) {
      const auto mine = std::find_if(own->begin(), own->end(), [&](const FieldInfo& f) {
        return platform::equalsNoCase(f.name, held.name);
      });
      if (mine == own->end() || mine->type != 'C' || held.type != 'C' || held.length >= mine->length)
        continue;
      for (const data::RecordRow& row : live->fetchArray({}, {}, {"ORDNUMB", held.name})) {
        const std::string number = platform::allTrim(row[0].text());
        const size_t length = platform::trimRight(row[1].text()).size();
        if (moved.count(number) && length > static_cast<size_t>(held.length))
          return config::text(99083, {arch->cPath + arch->cFileName, held.name, described(held), number,
                                      std::to_string(length), described(*mine)});
      }
    }
  }
  return {};
}

namespace {

// The fields of the table of the alias as it stands, open or not; nullopt
// when it stands nowhere.
std::optional<std::vector<FieldInfo>> heldFields(const config::TIniFile& ini, const std::string& alias,
                                                 std::string& file) {
  if (alias == "CUSTOMER") return customerFields(ini, file);
  const data::DBF_Table* t = tables::dbfTable(alias);
  if (!t || !t->aStruc) return std::nullopt;
  file = t->cPath + t->cFileName;
  return *t->aStruc;
}

// Runs change on the table of the alias closed, and opens it again when
// the start had it open.
std::string closedFor(const config::TIniFile& ini, const std::string& alias,
                      const std::function<std::string()>& change) {
  const bool open = tables::dbfTable(alias) != nullptr;
  if (open) tables::CLOSE_DBF_TABLE(alias);
  std::string why = change();
  if (open) tables::OPEN_DBF_TABLE(alias, ini);
  return why;
}

// A table of the program's own as an earlier release left it brought to
// the current layout, and its indexes of another key built anew; then
// whether it keeps every value. The user's words when it cannot be used.
std::string settled(const config::TIniFile& ini, const std::string& alias) {
  if (tables::upgradeLeftOver(ini, alias))
    if (std::string why = closedFor(ini, alias, [&] { return tables::finishCutUpgrade(ini, alias); });
        !why.empty())
      return why;
  std::string file;
  std::optional<std::vector<FieldInfo>> held = heldFields(ini, alias, file);
  if (!held) return {};
  const std::vector<FieldInfo> current = tables::currentFields(alias, *held);
  // Only a table the upgrade makes whole is rewritten; any other is refused as it stands.
  if (current.size() != held->size() ||
      !std::equal(current.begin(), current.end(), held->begin(), [](const FieldInfo& a, const FieldInfo& b) {
        return a.name == b.name && a.length == b.length;
      })) {
    if (fieldsProblem(alias, current).empty()) {
      tables::TableUpgrade done;
      if (std::string why = closedFor(ini, alias,
                                      [&] {
                                        done = tables::upgradeOwnTable(ini, alias, *held, current);
                                        return done.refused;
                                      });
          !why.empty())
        return why;
      platform::showMessage(config::text(99080, {done.file, done.changed, std::to_string(done.records)}));
      held = heldFields(ini, alias, file);
      if (!held) return {};
    }
  }
  if (const std::string why = fieldsProblem(alias, *held); !why.empty())
    return config::text(alias == "CUSTOMER" ? 98493 : 98490, {file, why});
  const std::vector<tables::OtherIndex> other = tables::otherIndexes(ini, alias, *held);
  if (other.empty()) return {};
  return closedFor(ini, alias, [&] { return tables::rebuildIndexes(ini, alias, other); });
}

}  // namespace

std::string startTablesProblem(const config::TIniFile& ini) {
  for (const char* alias : kOrderTables)
    if (std::string problem = settled(ini, alias); !problem.empty()) return problem;
  return settled(ini, "CUSTOMER");
}

}  // namespace orv::order::orderdbf
