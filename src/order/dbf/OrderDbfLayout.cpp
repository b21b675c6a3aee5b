#include "order/dbf/OrderDbfLayout.h"

#include <algorithm>
#include <array>
#include <filesystem>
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
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/dbf/WorkArea.h"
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

// One of the program's own tables where it stands: its alias in the
// definitions, the public name the program has it open by (with "ARCH" for
// an archive twin), its file, and how it is opened again.
struct Place {
  std::string alias;
  std::string name;
  std::string file;
  std::function<void()> reopen;
};

// The fields of the table as it stands, open or not; nullopt when it
// stands nowhere or cannot be read.
std::optional<std::vector<FieldInfo>> heldFields(const Place& p) {
  if (const data::DBF_Table* open = tables::dbfTable(p.name); open && open->aStruc) return *open->aStruc;
  if (p.file.empty() || !platform::fileExists(p.file)) return std::nullopt;
  const size_t slash = p.file.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? std::string() : p.file.substr(0, slash + 1);
  data::DBF_Table t(folder, p.file.substr(folder.size()), "OWNLAYOUT", {}, false, true, 0, false);
  std::optional<std::vector<FieldInfo>> fields = t.aStruc;
  t.close();
  return fields;
}

// Runs change on the table closed, and opens it again when the program had
// it open.
std::string closedFor(const Place& p, const std::function<std::string()>& change) {
  const bool open = tables::dbfTable(p.name) != nullptr;
  if (open) tables::CLOSE_DBF_TABLE(p.name);
  std::string why = change();
  if (open) p.reopen();
  return why;
}

bool sameLayout(const std::vector<FieldInfo>& a, const std::vector<FieldInfo>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const FieldInfo& x, const FieldInfo& y) {
    return x.name == y.name && x.length == y.length;
  });
}

// The start's box for a table brought to the current layout; of the
// customer table also that its customers have no type yet.
void tellUpgrade(const std::string& alias, const tables::TableUpgrade& done) {
  std::string words = config::text(99080, {done.file, done.changed, std::to_string(done.records)});
  if (alias == "CUSTOMER" && (", " + done.changed + ",").find(", CUSTTYPE,") != std::string::npos)
    words += "\r\n\r\n" + config::text(99097, {"CUSTTYPE"});
  platform::showMessage(words);
}

// What a rewrite cut short left beside the table finished (and told) or
// dropped; the user's words when it cannot be.
std::string finishedIfCut(const Place& p) {
  if (!tables::upgradeLeftOver(p.file)) return {};
  tables::TableUpgrade done;
  if (std::string why = closedFor(p,
                                  [&] {
                                    done = tables::finishCutUpgrade(p.alias, p.file);
                                    return done.refused;
                                  });
      !why.empty())
    return why;
  if (!done.changed.empty()) tellUpgrade(p.alias, done);
  return {};
}

// A table of the program's own as an earlier release left it brought to
// the current layout, and its indexes of another key built anew; then
// whether it keeps every value. The user's words (text words naming its
// file and why) when it cannot be used.
std::string settled(const Place& p, long words) {
  if (std::string why = finishedIfCut(p); !why.empty()) return why;
  std::optional<std::vector<FieldInfo>> held = heldFields(p);
  if (!held) return {};
  // Only a table the rewrite makes whole is rewritten; any other is refused as it stands.
  if (const std::vector<FieldInfo> current = tables::currentFields(p.alias, *held);
      !sameLayout(current, *held) && fieldsProblem(p.alias, current).empty()) {
    tables::TableUpgrade done;
    if (std::string why = closedFor(p,
                                    [&] {
                                      done = tables::upgradeOwnTable(p.alias, p.file, *held, current);
                                      return done.refused;
                                    });
        !why.empty())
      return why;
    tellUpgrade(p.alias, done);
    held = heldFields(p);
    if (!held) return {};
  }
  if (const std::string why = fieldsProblem(p.alias, *held); !why.empty())
    return config::text(words, {p.file, why});
  const std::vector<tables::OtherIndex> other = tables::otherIndexes(p.alias, p.file, *held);
  if (other.empty()) return {};
  return closedFor(p, [&] { return tables::rebuildIndexes(p.alias, p.file, other); });
}

// The place of an own table where the registry opens it.
Place live(const config::TIniFile& ini, const tables::DbfRegistry& registry, const char* alias) {
  const tables::DbfTableEntry* e = tables::findEntry(registry, alias);
  return {alias, alias, e ? e->cFolder + e->cFile : std::string(),
          [&ini, alias] { tables::OPEN_DBF_TABLE(alias, ini); }};
}

}  // namespace

std::string archiveTablesProblem(const std::vector<std::string>& numbers) {
  for (const char* alias : kOrderTables) {
    const data::DBF_Table* t = tables::dbfTable(std::string(alias) + "ARCH");
    if (!t || !t->aStruc || !pub().oLensIni) continue;
    const Place twin{alias, std::string(alias) + "ARCH", t->cPath + t->cFileName,
                     [alias] { tables::OPEN_DBF_TABLE(alias, *pub().oLensIni, false, false, true); }};
    if (std::string problem = settled(twin, 98495); !problem.empty()) return problem;
  }
  // A text narrower in the archive than the program writes it passes when
  // every value of the orders to be moved fits there.
  std::set<std::string> moved;
  for (const std::string& n : numbers) moved.insert(platform::allTrim(n));
  for (const char* alias : kOrderTables) {
    data::DBF_Table* arch = tables::dbfTable(std::string(alias) + "ARCH");
    data::DBF_Table* open = tables::dbfTable(alias);
    const std::optional<std::vector<FieldInfo>> own = tables::ownTableFields(alias);
    if (!arch || !arch->aStruc || !open || !open->aStruc || !own) continue;
    for (const FieldInfo& held : *arch->aStruc) {
      const auto mine = std::find_if(own->begin(), own->end(), [&](const FieldInfo& f) {
        return platform::equalsNoCase(f.name, held.name);
      });
      if (mine == own->end() || mine->type != 'C' || held.type != 'C' || held.length >= mine->length)
        continue;
      for (const data::RecordRow& row : open->fetchArray({}, {}, {"ORDNUMB", held.name})) {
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

// What a pack or an index build killed midway left beside the tables of
// the registry and the order archive goes; never one under way elsewhere.
void dropCutTemporaries(const config::TIniFile& ini, const tables::DbfRegistry& registry) {
  std::set<std::string> folders{tables::archiveFolder(ini)};
  for (const tables::DbfTableEntry& e : registry) folders.insert(e.cFolder);
  for (const std::string& folder : folders)
    for (const std::filesystem::path& left : platform::dbf::dropCutRewrites(platform::hostPath(folder + ".")))
      platform::runtimeLog("Removed " + left.lexically_normal().string() +
                           ", left by a pack or index build cut short");
}

}  // namespace

std::string cutRewritesProblem(const config::TIniFile& ini) {
  const tables::DbfRegistry registry = tables::SET_DBF_TABLE(ini);
  dropCutTemporaries(ini, registry);
  for (const char* alias : kOrderTables)
    if (std::string problem = finishedIfCut(live(ini, registry, alias)); !problem.empty()) return problem;
  return finishedIfCut(live(ini, registry, "CUSTOMER"));
}

std::string startTablesProblem(const config::TIniFile& ini) {
  const tables::DbfRegistry registry = tables::SET_DBF_TABLE(ini);
  for (const char* alias : kOrderTables)
    if (std::string problem = settled(live(ini, registry, alias), 98490); !problem.empty()) return problem;
  return settled(live(ini, registry, "CUSTOMER"), 98493);
}

}  // namespace orv::order::orderdbf
