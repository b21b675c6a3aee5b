#include "tables/OwnTableUpgrade.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "config/LanguageText.h"
#include "platform/FileRights.h"
#include "platform/NoCase.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/RuntimeLog.h"
#include "platform/dbf/NtxIndex.h"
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
// that the copy is whole, noting the table it was made from.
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

void removeQuietly(const fs::path& p) { platform::removeName(p); }

// What a cut rewrite may leave beside the table: the copy, its memo and
// the engine's files made on the way to them, the old table's second
// name, the mark. Any case of the names, as another system may show them.
std::vector<fs::path> leftOvers(const Files& f) {
  std::vector<fs::path> out;
  const std::string copy = platform::upperAscii(f.copy.stem().string()) + ".";
  const std::string old = platform::upperAscii(f.old.stem().string()) + ".";
  std::error_code ec;
  const fs::path dir = f.live.has_parent_path() ? f.live.parent_path() : fs::path(".");
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = platform::upperAscii(it->path().filename().string());
    if (name.starts_with(copy) || name.starts_with(old)) out.push_back(it->path());
  }
  return out;
}

void dropLeftOvers(const Files& f) {
  for (const fs::path& p : leftOvers(f))
    if (p.filename() != f.mark.filename()) removeQuietly(p);
  removeQuietly(f.mark);
}

// The table as it stood when its copy was made: a copy goes in its place
// only while the table is still that one, unchanged since. A write may
// keep size and modification time (a dBase program's, a restore by cp -p):
// the status time, which every write sets, and the bytes themselves tell
// it (the status time may not move within a clock tick). The second
// name's coming and going sets the status time too: the state is taken
// once that name is made, and looked at again before it goes.
struct TableState {
  unsigned long long device = 0, inode = 0, size = 0, modified = 0, records = 0, statusChanged = 0, bytes = 0;
  bool operator==(const TableState&) const = default;
};

std::optional<TableState> stateOf(const fs::path& table) {
  const int fd = platform::openWalkedFd(table, O_RDONLY, 0, false);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  unsigned char head[8] = {};
  bool read = ::fstat(fd, &st) == 0 && ::pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head);
  // FNV-1a over the whole file.
  unsigned long long hash = 14695981039346656037ULL;
  std::vector<unsigned char> chunk(1 << 16);
  for (off_t at = 0; read;) {
    const ssize_t got = ::pread(fd, chunk.data(), chunk.size(), at);
    if (got < 0) read = false;
    if (got <= 0) break;
    for (ssize_t i = 0; i < got; ++i) hash = (hash ^ chunk[static_cast<size_t>(i)]) * 1099511628211ULL;
    at += got;
  }
  ::close(fd);
  if (!read) return std::nullopt;
  TableState s;
  s.bytes = hash;
  s.device = st.st_dev;
  s.inode = st.st_ino;
  s.size = static_cast<unsigned long long>(st.st_size);
  s.modified = static_cast<unsigned long long>(st.st_mtim.tv_sec) * 1000000000ULL + st.st_mtim.tv_nsec;
  s.statusChanged = static_cast<unsigned long long>(st.st_ctim.tv_sec) * 1000000000ULL + st.st_ctim.tv_nsec;
  s.records = head[4] | (head[5] << 8) | (head[6] << 16) | (static_cast<unsigned long long>(head[7]) << 24);
  return s;
}

// What the mark notes: the table the copy was made from, the fields the
// rewrite adds and the records it copied, so a finish is told as the
// rewrite is.
struct Mark {
  TableState from;
  std::string changed;
  long records = 0;
};

constexpr std::string_view kMarkHead = "copy whole of";

std::string markText(const Mark& m) {
  const TableState& s = m.from;
  return std::string(kMarkHead) + " " + std::to_string(s.device) + " " + std::to_string(s.inode) + " " +
         std::to_string(s.size) + " " + std::to_string(s.modified) + " " + std::to_string(s.statusChanged) +
         " " + std::to_string(s.bytes) + " " + std::to_string(s.records) + " " + std::to_string(m.records) +
         "\n" + m.changed + "\n";
}

// nullopt for a mark of another form, which no copy is put in place by.
std::optional<Mark> readMark(const fs::path& mark) {
  std::string text(4096, '\0');
  const int fd = platform::openWalkedFd(mark, O_RDONLY, 0, false);
  if (fd < 0) return std::nullopt;
  const ssize_t got = ::pread(fd, text.data(), text.size(), 0);
  ::close(fd);
  if (got <= 0) return std::nullopt;
  text.resize(static_cast<size_t>(got));
  const size_t line = text.find('\n');
  if (!text.starts_with(kMarkHead) || line == std::string::npos) return std::nullopt;
  Mark m;
  TableState& s = m.from;
  // A mark of an earlier form (no status time, no bytes) puts no copy in place.
  if (std::sscanf(text.c_str() + kMarkHead.size(), " %llu %llu %llu %llu %llu %llu %llu %ld", &s.device,
                  &s.inode, &s.size, &s.modified, &s.statusChanged, &s.bytes, &s.records, &m.records) != 8)
    return std::nullopt;
  const size_t end = text.find('\n', line + 1);
  if (end == std::string::npos) return std::nullopt;
  m.changed = text.substr(line + 1, end - line - 1);
  return m;
}

// A small file written through to the disk, with its folder's entry.
bool writeMark(const fs::path& mark, const Mark& m, std::string& why) {
  const int fd = platform::openPlainFile(mark, O_WRONLY | O_CREAT | O_TRUNC, 0644).fd;
  if (fd < 0) {
    why = mark.string() + ": " + std::strerror(errno);
    return false;
  }
  const std::string text = markText(m);
  const bool ok =
      ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (const int dir = platform::openWalkedFd(mark.has_parent_path() ? mark.parent_path() : fs::path("."),
                                             O_RDONLY | O_DIRECTORY);
      dir >= 0) {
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

// The plain file at from renamed to to where one stands there. Another
// user of the folder may swap anything in at from meanwhile (a link): what
// the rename moved is looked at, and put back and refused unless it is the
// file that stood there.
bool renamePlainIfThere(const fs::path& from, const fs::path& to, std::string& why) {
  const int fd = platform::openWalkedFd(from, O_RDONLY, 0, false);
  if (fd < 0 && errno == ENOENT) return true;
  struct stat want {
  }, got{};
  bool ours = fd >= 0 && ::fstat(fd, &want) == 0 && S_ISREG(want.st_mode) && want.st_nlink == 1;
  if (fd >= 0) ::close(fd);
  if (ours) {
    if (const int err = platform::renameName(from, to); err != 0) {
      why = from.string() + ": " + std::strerror(err);
      return false;
    }
    const int moved = platform::openWalkedFd(to, O_PATH, 0, false);
    ours = moved >= 0 && ::fstat(moved, &got) == 0 && got.st_dev == want.st_dev && got.st_ino == want.st_ino;
    if (moved >= 0) ::close(moved);
    if (!ours) platform::renameName(to, from);
  }
  if (!ours) why = config::text(99650, {platform::programPath(from)});
  return ours;
}

// Puts a whole, marked copy in the table's place, builds its indexes and
// drops the old table and the mark, the mark last. The old table, held
// alone until then, is let go once the copy has its name.
bool putInPlace(const std::string& alias, const Files& f, std::unique_ptr<dbf::WorkArea> held,
                std::string& why) {
  // Only a memo of a table that had none: the copy reads the table's own.
  if (!fs::exists(memoOf(f.live)) && !renamePlainIfThere(memoOf(f.copy), memoOf(f.live), why)) return false;
  step("memo in place");
  // The table's second name, kept until the copy stands in its place, gives
  // the table its name back where the copy's move is refused.
  const auto at = [](const fs::path& p) { return platform::lookAtName(p).what; };
  if (at(f.copy) == platform::AtName::PlainFile &&
      (at(f.live) == platform::AtName::PlainFile || at(f.live) == platform::AtName::SecondName) &&
      at(f.old) == platform::AtName::Nothing)
    platform::linkName(f.live, f.old);
  if (!renamePlainIfThere(f.copy, f.live, why)) {
    if (at(f.live) == platform::AtName::Nothing) platform::linkName(f.old, f.live);
    return false;
  }
  step("table in place");
  // Index builds a kill cut short, dropped while nobody else may build there.
  if (const std::optional<OwnTable> own = ownTable(alias))
    for (const OwnIndex& i : indexesIn(*own, f.live.parent_path())) {
      const std::string build = platform::upperAscii(i.file) + ".BUILD";
      std::error_code ec;
      const fs::path dir = f.live.has_parent_path() ? f.live.parent_path() : fs::path(".");
      for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (platform::upperAscii(it->path().filename().string()).starts_with(build))
          removeQuietly(it->path());
    }
  held.reset();
  if (!buildIndexes(alias, f.live, why)) return false;
  step("indexes built");
  dropLeftOvers(f);
  return true;
}

// A memo field of the table and the copy's field of that name, as places
// in their records: the copy takes the memo's block number as it is, so
// that it reads the table's own memo file. No window then where the table
// stands with a memo of other block numbers.
struct MemoField {
  size_t from = 0, to = 0;
};

size_t offsetOf(const std::vector<FieldInfo>& fields, int field) {
  size_t at = 1;  // the deleted mark
  for (int i = 0; i < field; ++i) at += fields[static_cast<size_t>(i)].length;
  return at;
}

// Every record of from appended to to, by field name, with its deleted
// mark; the block numbers of the memo fields given in refs, record by
// record, for writing into the copy once it is closed.
bool copyRecords(dbf::WorkArea& from, dbf::WorkArea& to, const std::vector<MemoField>& memos,
                 std::string& refs, long& copied, std::string& why) {
  std::vector<std::pair<int, int>> pairs;  // field of from, field of to
  for (size_t i = 0; i < from.fields().size(); ++i) {
    const int target = to.fieldIndex(from.fields()[i].name);
    const bool memo = std::any_of(memos.begin(), memos.end(), [&](const MemoField& m) {
      return m.from == offsetOf(from.fields(), static_cast<int>(i));
    });
    if (!memo) pairs.emplace_back(static_cast<int>(i), target);
  }
  const uint32_t count = from.recordCount();
  for (uint32_t recno = 1; recno <= count; ++recno) {
    if (!from.gotoRecord(recno) || from.moveFailed()) {
      why = "record " + std::to_string(recno) + ": " + from.error();
      return false;
    }
    std::vector<std::pair<int, platform::Value>> values;
    for (const auto& [source, target] : pairs)
      if (target >= 0) values.emplace_back(target, from.get(source));
    if (const char* bytes = memos.empty() ? nullptr : from.recordBytes())
      for (const MemoField& m : memos) refs.append(bytes + m.from, 10);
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

std::vector<MemoField> memoFields(const dbf::WorkArea& from, const dbf::WorkArea& to) {
  std::vector<MemoField> out;
  for (size_t i = 0; i < from.fields().size(); ++i) {
    const int target = to.fieldIndex(from.fields()[i].name);
    if (from.fields()[i].type == 'M' && target >= 0 && to.fields()[static_cast<size_t>(target)].type == 'M')
      out.push_back({offsetOf(from.fields(), static_cast<int>(i)), offsetOf(to.fields(), target)});
  }
  return out;
}

// The memo fields' block numbers written into the closed copy, through to the disk.
bool writeMemoRefs(const fs::path& copy, const std::vector<MemoField>& memos, const std::string& refs,
                   std::string& why) {
  if (memos.empty()) return true;
  const int fd = platform::openWalkedFd(copy, O_RDWR, 0, false);
  unsigned char head[12] = {};
  bool ok = fd >= 0 && ::pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head);
  const off_t headerLength = head[8] | (head[9] << 8);
  const off_t recordLength = head[10] | (head[11] << 8);
  const size_t records = refs.size() / (memos.size() * 10);
  for (size_t r = 0; ok && r < records; ++r)
    for (size_t k = 0; ok && k < memos.size(); ++k)
      ok = ::pwrite(fd, refs.data() + (r * memos.size() + k) * 10, 10,
                    headerLength + static_cast<off_t>(r) * recordLength + static_cast<off_t>(memos[k].to)) ==
           10;
  ok = ok && ::fdatasync(fd) == 0;
  if (!ok) why = copy.string() + ": " + std::strerror(errno);
  if (fd >= 0) ::close(fd);
  return ok;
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

}  // namespace

void setUpgradeStepProbe(std::function<void(std::string_view step)> p) { probe() = std::move(p); }

bool upgradeLeftOver(const std::string& table) { return !leftOvers(filesOf(table)).empty(); }

TableUpgrade finishCutUpgrade(const std::string& alias, const std::string& table) {
  const Files f = filesOf(table);
  TableUpgrade result;
  result.file = f.program;
  std::error_code ec;
  std::string why;
  // Before its second name goes, which sets the status time the mark compares.
  const std::optional<TableState> found = stateOf(f.live);
  // The old table's second name is the table itself or, once the copy has
  // its name, nothing any more; gone, the table opens in a shared folder.
  removeQuietly(f.old);
  // Nobody else may open the table while its files change (nor be making
  // a copy of it now): held until they have.
  dbf::DbfStatus status = dbf::DbfStatus::Failed;
  std::unique_ptr<dbf::WorkArea> held = openAlone(f.live, "UPGCHECK", status, why);
  if (!held && status == dbf::DbfStatus::Busy) {
    result.refused = config::text(99081, {f.program, config::text(99085), config::text(99084)});
    return result;
  }
  const std::optional<Mark> mark = readMark(f.mark);
  if (!mark) {
    // Cut before the copy was whole: the table never changed.
    dropLeftOvers(f);
    platform::runtimeLog("Table upgrade of " + f.program + " cut short before its copy was whole; dropped");
    return result;
  }
  why.clear();
  // Written to since its copy was made (an earlier release, another
  // program): that copy would lose what was written; made again from the
  // table as it is now.
  // (A table gone from its name leaves the copy the only one: put in place.)
  if (fs::exists(f.copy, ec) && fs::exists(f.live, ec) && found != mark->from) {
    held.reset();
    dropLeftOvers(f);
    platform::runtimeLog(
        "Table upgrade of " + f.program +
        " cut short, and the table was written to since its copy was made; the copy dropped");
    return result;
  }
  if (putInPlace(alias, f, std::move(held), why)) {
    platform::runtimeLog("Table upgrade of " + f.program + " cut short; finished");
    result.changed = mark->changed;
    result.records = mark->records;
    return result;
  }
  result.refused = config::text(99081, {f.program, config::text(99085), why});
  return result;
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
    dropLeftOvers(f);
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
  std::error_code ec;
  const bool ownMemo = fs::exists(memoOf(f.live), ec);
  {
    dropLeftOvers(f);
    if (!dbf::createTable(f.copy, fields, &why)) return refuse();
    // The copy takes the table's name: the shop's other users must open it as they did.
    if (!platform::keepRightsOf(f.copy, f.live)) {
      why = f.copy.string() + ": " + std::strerror(errno);
      return refuse();
    }
    std::vector<MemoField> memos;
    std::string refs;
    {
      std::unique_ptr<dbf::WorkArea> copy = openAlone(f.copy, "UPGTO", status, why);
      if (!copy) return refuse();
      if (ownMemo) memos = memoFields(*live, *copy);
      if (!copyRecords(*live, *copy, memos, refs, result.records, why)) return refuse();
    }
    if (!writeMemoRefs(f.copy, memos, refs, why)) return refuse();
    if (ownMemo) removeQuietly(memoOf(f.copy));
  }
  step("copy written");
  // The old table stays under a second name until the copy is in place.
  if (const int err = platform::linkName(f.live, f.old); err != 0) {
    why = std::strerror(err);
    return refuse();
  }
  step("old table kept");
  const std::optional<TableState> from = stateOf(f.live);
  if (!from) {
    why = f.live.string() + ": " + std::strerror(errno);
    return refuse();
  }
  if (!writeMark(f.mark, {*from, added, result.records}, why)) return refuse();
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
    std::optional<dbf::NtxHeader> held = dbf::readNtxHeader(ntx);
    if (!held) continue;
    const std::string key = held->keyExpression, condition = held->forExpression;
    const std::string ownPlain = plainKey(i.key, alias, stem);
    const int ownWidth = keyWidth(ownPlain, fields);
    held->keyExpression = plainKey(key, alias, stem);
    held->forExpression = plainKey(held->forExpression, alias, stem);
    // The program's own: no condition, each record once, in ascending order.
    dbf::NtxHeader wanted;
    wanted.keyExpression = ownPlain;
    wanted.keyLength = ownWidth == 0 ? held->keyLength : static_cast<uint16_t>(ownWidth);
    wanted.keyDecimals = ownWidth == 0 ? held->keyDecimals : 0;
    const dbf::WalkProperty differs = dbf::walkDifference(*held, wanted);
    if (differs == dbf::WalkProperty::None) continue;
    const std::string program = f.program.substr(0, f.program.size() - f.live.filename().string().size());
    out.push_back({program + i.file, key, held->keyLength, i.key, ownWidth, differs, condition});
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
                           (i.condition.empty() ? std::string() : ", for " + i.condition) +
                           ") built anew with the program's key \"" + i.ownKey +
                           "\", walked as the program walks it");
    return {};
  }
  const OtherIndex& i = indexes.front();
  using dbf::WalkProperty;
  // Of the program's key but walked otherwise: said what the other program made of it.
  if (i.property == WalkProperty::Unique || i.property == WalkProperty::Descending ||
      i.property == WalkProperty::Condition) {
    const std::string made = i.property == WalkProperty::Unique       ? config::text(99098)
                             : i.property == WalkProperty::Descending ? config::text(99099)
                                                                      : config::text(99100, {i.condition});
    return config::text(99101, {i.file, f.program, i.ownKey, made, why});
  }
  return config::text(
      99082, {i.file, f.program, i.key, std::to_string(i.width), i.ownKey, std::to_string(i.ownWidth), why});
}

}  // namespace orv::tables
