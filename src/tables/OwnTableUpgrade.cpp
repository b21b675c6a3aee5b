#include "tables/OwnTableUpgrade.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "config/LanguageText.h"
#include "platform/FileRights.h"
#include "platform/NoCase.h"
#include "platform/Paths.h"
#include "platform/RuntimeLog.h"
#include "platform/dbf/WorkArea.h"
#include "tables/DbfFirstStart.h"

namespace orv::tables {

namespace fs = std::filesystem;
namespace dbf = platform::dbf;
using dbf::FieldInfo;

namespace {

std::function<void(std::string_view)>& probe() {
  static std::function<void(std::string_view)> p;
  return p;
}
void step(std::string_view name) {
  if (probe()) probe()(name);
}

// The files of one table's rewrite: the table and its memo, the copy
// being made, the old table kept until the copy is in place, and the mark
// that the copy is whole.
struct Files {
  fs::path live, copy, old, mark;
  std::string program;  // the table as the user knows it
};

// The memo file beside a table, as the engine finds it: in the case of
// the table's extension, or the other case where only that one stands.
fs::path memoOf(const fs::path& table) {
  const std::string ext = table.extension().string();
  const bool lower = !ext.empty() && std::islower(static_cast<unsigned char>(ext.back()));
  fs::path first = table, second = table;
  first.replace_extension(lower ? ".dbt" : ".DBT");
  second.replace_extension(lower ? ".DBT" : ".dbt");
  std::error_code ec;
  return !fs::exists(first, ec) && fs::exists(second, ec) ? second : first;
}

Files filesOf(const std::string& table) {
  Files f;
  f.program = table;
  f.live = platform::hostPath(table);
  const fs::path dir = f.live.parent_path();
  const std::string stem = f.live.stem().string();
  const std::string ext = f.live.extension().string();
  f.copy = dir / (stem + "_UPG" + ext);
  f.old = dir / (stem + "_OLD" + ext);
  f.mark = dir / (stem + "_UPG.TXT");
  return f;
}

void removeQuietly(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

bool renameIfThere(const fs::path& from, const fs::path& to, std::string& why) {
  std::error_code ec;
  if (!fs::exists(from, ec)) return true;
  fs::rename(from, to, ec);
  if (ec) why = from.string() + ": " + ec.message();
  return !ec;
}

// A small file written through to the disk, with its folder's entry.
bool writeMark(const fs::path& mark, std::string& why) {
  const int fd = ::open(mark.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = mark.string() + ": " + std::strerror(errno);
    return false;
  }
  constexpr std::string_view kText = "copy whole\n";
  const bool ok =
      ::write(fd, kText.data(), kText.size()) == static_cast<ssize_t>(kText.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (const int dir = ::open(mark.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  if (!ok) why = mark.string() + ": not written";
  return ok;
}

std::unique_ptr<dbf::WorkArea> openAlone(const fs::path& table, const char* alias, dbf::DbfStatus& status,
                                         std::string& why) {
  dbf::OpenOptions options;
  options.exclusive = true;
  return dbf::WorkArea::open(table, alias, options, &status, &why);
}

// The reason of a failed exclusive open in the user's words.
std::string notAlone(dbf::DbfStatus status, const std::string& why) {
  return status == dbf::DbfStatus::Busy ? config::text(99084) : why;
}

// The indexes of an own table in its folder: every one the definition
// names, and those of the end customer where a file of them stands.
std::vector<OwnIndex> indexesIn(const OwnTable& own, const fs::path& dir) {
  std::vector<OwnIndex> out = own.indexes;
  std::error_code ec;
  for (const OwnIndex& i : own.consumerIndexes)
    if (fs::exists(dir / i.file, ec)) out.push_back(i);
  return out;
}

// The table's own indexes built anew from the program's keys.
bool buildIndexes(const std::string& alias, const fs::path& live, std::string& why) {
  const std::optional<OwnTable> own = ownTable(alias);
  dbf::DbfStatus status = dbf::DbfStatus::Failed;
  std::unique_ptr<dbf::WorkArea> area = openAlone(live, "UPGINDEX", status, why);
  if (!area) {
    why = notAlone(status, why);
    return false;
  }
  for (const OwnIndex& i : indexesIn(*own, live.parent_path()))
    if (!area->createIndex(live.parent_path() / i.file, i.tag, i.key)) {
      why = i.file + ": " + area->error();
      return false;
    }
  return true;
}

// Puts a whole, marked copy in the table's place, builds its indexes and
// drops the old table and the mark. The old table, held alone until then,
// is let go once the copy has its name.
bool putInPlace(const std::string& alias, const Files& f, std::unique_ptr<dbf::WorkArea> held,
                std::string& why) {
  if (!renameIfThere(memoOf(f.copy), memoOf(f.live), why)) return false;
  step("memo in place");
  if (!renameIfThere(f.copy, f.live, why)) return false;
  step("table in place");
  held.reset();
  if (!buildIndexes(alias, f.live, why)) return false;
  step("indexes built");
  removeQuietly(f.mark);
  removeQuietly(f.old);
  removeQuietly(memoOf(f.old));
  return true;
}

// Every record of from appended to to, by field name, with its deleted mark.
bool copyRecords(dbf::WorkArea& from, dbf::WorkArea& to, long& copied, std::string& why) {
  std::vector<std::pair<int, int>> pairs;  // field of from, field of to
  for (size_t i = 0; i < from.fields().size(); ++i)
    pairs.emplace_back(static_cast<int>(i), to.fieldIndex(from.fields()[i].name));
  const uint32_t count = from.recordCount();
  for (uint32_t recno = 1; recno <= count; ++recno) {
    if (!from.gotoRecord(recno) || from.moveFailed()) {
      why = "record " + std::to_string(recno) + ": " + from.error();
      return false;
    }
    std::vector<std::pair<int, platform::Value>> values;
    for (const auto& [source, target] : pairs)
      if (target >= 0) values.emplace_back(target, from.get(source));
    if (to.appendRecord(values) != dbf::DbfStatus::Ok || (from.deleted() && !to.deleteRecord())) {
      why = "record " + std::to_string(recno) + ": " + to.error();
      return false;
    }
    ++copied;
  }
  if (!to.commit(true)) {
    why = to.error();
    return false;
  }
  return to.recordCount() == count;
}

// Takes out the blanks and the field aliases (FIELD->, the table's own
// alias or file name) and sets capitals, as another engine may write the
// program's own key.
std::string plainKey(std::string_view key, const std::string& alias, const std::string& stem) {
  std::string out;
  for (char c : key)
    if (c != ' ' && c != '\t') out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const std::string& prefix :
       {std::string("FIELD->"), std::string("_FIELD->"), alias + "->", platform::upperAscii(stem) + "->"}) {
    for (size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at)) {
      const bool starts =
          at == 0 || !(std::isalnum(static_cast<unsigned char>(out[at - 1])) || out[at - 1] == '_');
      if (starts)
        out.erase(at, prefix.size());
      else
        at += prefix.size();
    }
  }
  return out;
}

// The width of a key of fields joined by "+", from the table's fields; 0
// when the key is anything else.
int keyWidth(const std::string& plain, const std::vector<FieldInfo>& fields) {
  int width = 0;
  size_t from = 0;
  while (from <= plain.size()) {
    const size_t plus = plain.find('+', from);
    const std::string name = plain.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
    const auto f = std::find_if(fields.begin(), fields.end(),
                                [&](const FieldInfo& x) { return platform::equalsNoCase(x.name, name); });
    if (f == fields.end() || f->type != 'C') return 0;
    width += f->length;
    if (plus == std::string::npos) break;
    from = plus + 1;
  }
  return width;
}

// What an NTX file's header says of its key, read alone (the open checks
// the whole tree).
struct NtxHead {
  std::string key, condition;
  int width = 0;
};
std::optional<NtxHead> ntxHead(const fs::path& ntx) {
  constexpr size_t kKeySize = 14, kKeyExpr = 22, kForExpr = 282, kExpr = 256;
  char h[kForExpr + kExpr] = {};
  const int fd = ::open(ntx.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  const bool whole = ::pread(fd, h, sizeof h, 0) == static_cast<ssize_t>(sizeof h);
  ::close(fd);
  if (!whole) return std::nullopt;
  const auto text = [&](size_t at) { return std::string(h + at, ::strnlen(h + at, kExpr)); };
  NtxHead head{text(kKeyExpr), text(kForExpr),
               static_cast<unsigned char>(h[kKeySize]) | (static_cast<unsigned char>(h[kKeySize + 1]) << 8)};
  return head;
}

}  // namespace

void setUpgradeStepProbe(std::function<void(std::string_view step)> p) { probe() = std::move(p); }

bool upgradeLeftOver(const std::string& table) {
  const Files f = filesOf(table);
  std::error_code ec;
  return fs::exists(f.mark, ec) || fs::exists(f.copy, ec) || fs::exists(f.old, ec);
}

std::string finishCutUpgrade(const std::string& alias, const std::string& table) {
  const Files f = filesOf(table);
  std::error_code ec;
  const bool marked = fs::exists(f.mark, ec);
  if (!marked) {
    // Cut before the copy was whole: the table never changed.
    for (const fs::path& p : {f.copy, memoOf(f.copy), f.old, memoOf(f.old)}) removeQuietly(p);
    platform::runtimeLog("Table upgrade of " + f.program + " cut short before its copy was whole; dropped");
    return {};
  }
  std::string why;
  // Nobody else may open the table while its files change: held until they have.
  dbf::DbfStatus status = dbf::DbfStatus::Failed;
  std::unique_ptr<dbf::WorkArea> held = openAlone(f.live, "UPGCHECK", status, why);
  if (!held && status == dbf::DbfStatus::Busy)
    return config::text(99081, {f.program, config::text(99085), config::text(99084)});
  why.clear();
  if (putInPlace(alias, f, std::move(held), why)) {
    platform::runtimeLog("Table upgrade of " + f.program + " cut short; finished");
    return {};
  }
  return config::text(99081, {f.program, config::text(99085), why});
}

TableUpgrade upgradeOwnTable(const std::string& alias, const std::string& table,
                             const std::vector<FieldInfo>& held, const std::vector<FieldInfo>& fields) {
  TableUpgrade result;
  const Files f = filesOf(table);
  result.file = f.program;
  std::string& added = result.changed;
  for (const FieldInfo& n : fields) {
    const auto at =
        std::find_if(held.begin(), held.end(), [&](const FieldInfo& h) { return h.name == n.name; });
    if (at == held.end() || at->length != n.length) added += (added.empty() ? "" : ", ") + n.name;
  }
  std::string why;
  const auto refuse = [&] {
    for (const fs::path& p : {f.copy, memoOf(f.copy), f.old, memoOf(f.old), f.mark}) removeQuietly(p);
    result.refused = config::text(99081, {f.program, added, why});
    platform::runtimeLog("Table upgrade of " + f.program + " not done: " + why);
    return result;
  };
  // The old table stays open alone until the copy has taken its name, so
  // no other workstation writes into it meanwhile.
  dbf::DbfStatus status = dbf::DbfStatus::Failed;
  std::unique_ptr<dbf::WorkArea> live = openAlone(f.live, "UPGFROM", status, why);
  if (!live) {
    why = notAlone(status, why);
    return refuse();
  }
  {
    for (const fs::path& p : {f.copy, memoOf(f.copy), f.old, memoOf(f.old)}) removeQuietly(p);
    if (!dbf::createTable(f.copy, fields, &why)) return refuse();
    // The copy takes the table's name: the shop's other users must open it as they did.
    if (!platform::keepRightsOf(f.copy, f.live) || !platform::keepRightsOf(memoOf(f.copy), memoOf(f.live))) {
      why = f.copy.string() + ": " + std::strerror(errno);
      return refuse();
    }
    std::unique_ptr<dbf::WorkArea> copy = openAlone(f.copy, "UPGTO", status, why);
    if (!copy || !copyRecords(*live, *copy, result.records, why)) return refuse();
  }
  step("copy written");
  // The old table stays under a second name until the copy is in place.
  std::error_code ec;
  fs::create_hard_link(f.live, f.old, ec);
  if (!ec && fs::exists(memoOf(f.live))) fs::create_hard_link(memoOf(f.live), memoOf(f.old), ec);
  if (ec) {
    why = ec.message();
    return refuse();
  }
  step("old table kept");
  if (!writeMark(f.mark, why)) return refuse();
  step("copy marked whole");
  if (!putInPlace(alias, f, std::move(live), why)) {
    // Past the mark the next start finishes it.
    result.refused = config::text(99081, {f.program, added, why});
    return result;
  }
  platform::runtimeLog("Table " + f.program + " brought to the current layout (" + added + "), " +
                       std::to_string(result.records) + " records");
  return result;
}

std::vector<OtherIndex> otherIndexes(const std::string& alias, const std::string& table,
                                     const std::vector<FieldInfo>& fields) {
  std::vector<OtherIndex> out;
  const std::optional<OwnTable> own = ownTable(alias);
  const Files f = filesOf(table);
  if (!own) return out;
  const std::string stem = f.live.stem().string();
  for (const OwnIndex& i : indexesIn(*own, f.live.parent_path())) {
    const fs::path ntx = f.live.parent_path() / i.file;
    std::error_code ec;
    if (!fs::exists(ntx, ec)) continue;
    // A file too short for a header is damaged: the open builds it anew.
    const std::optional<NtxHead> h = ntxHead(ntx);
    if (!h) continue;
    const std::string ownPlain = plainKey(i.key, alias, stem);
    const int ownWidth = keyWidth(ownPlain, fields);
    if (plainKey(h->key, alias, stem) == ownPlain && (ownWidth == 0 || h->width == ownWidth) &&
        h->condition.empty())
      continue;
    const std::string program = f.program.substr(0, f.program.size() - f.live.filename().string().size());
    out.push_back({program + i.file, h->key, h->width, i.key, ownWidth});
  }
  return out;
}

std::string rebuildIndexes(const std::string& alias, const std::string& table,
                           const std::vector<OtherIndex>& indexes) {
  if (indexes.empty()) return {};
  const Files f = filesOf(table);
  std::string why;
  if (buildIndexes(alias, f.live, why)) {
    for (const OtherIndex& i : indexes)
      platform::runtimeLog("Index " + i.file + " of the key \"" + i.key + "\" (" + std::to_string(i.width) +
                           ") built anew with the program's key \"" + i.ownKey + "\"");
    return {};
  }
  const OtherIndex& i = indexes.front();
  return config::text(
      99082, {i.file, f.program, i.key, std::to_string(i.width), i.ownKey, std::to_string(i.ownWidth), why});
}

}  // namespace orv::tables
