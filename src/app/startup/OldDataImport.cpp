#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/startup/LifecycleFunctions.h"
#include "config/Settings.h"
#include "config/SupplierCodes.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "data/dbf/DbfOpen.h"
#include "formats/aufs/AufsOrder.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "platform/AtomicWrite.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/StatusWindow.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"
#include "shape/records/FrameCodes.h"
#include "util/ZipArchive.h"

namespace orv::app::lifecycle {

namespace {

namespace fs = std::filesystem;
using data::DBF_Table;
using platform::Value;

// Closes the table open under the alias, if any.
void closeTable(const char* alias) {
  if (const std::unique_ptr<DBF_Table> t = DBF_Table::attach(alias, false)) t->close();
}

constexpr const char* kProgressFile = "DATEN\\IMPORT.POS";
constexpr const char* kArchive = "Archive\\Daten.zip";
constexpr const char* kTrigger = "DATEN\\14.ODA";
constexpr const char* kTriggerKept = "DATEN\\14.ODA.KEEP";
constexpr const char* kPacked[] = {"DATEN\\14.ODA",       "DATEN\\14.ODX",       "DATEN\\1414.ODX",
                                   "DATEN\\141414.ODX",   "DATEN\\14141414.ODX", "DATEN\\PERMSHAP.DBF",
                                   "DATEN\\PERMSHAP.NTX", "DATEN\\PERMFRAM.NTX", "DATEN\\PERMSHAP.HEX",
                                   "DATEN\\PACKFORM.OPT", "DATEN\\15.ODA",       "DATEN\\15.ODX",
                                   "DATEN\\14141415.ODX"};

// How far the import came, kept on disk after every stored order and shape,
// so that a stopped import goes on behind the last stored record. A pending
// entry names the step that was under way: an order number taken for a
// record, or the shape table's size before a shape was appended.
struct Progress {
  long orders = 0;  // aufs records done
  long shapes = 0;  // ps records done
  long pendingOrder = 0;
  std::string pendingNumber;
  long pendingShape = 0;
  long frameCount = 0;

  static Progress load() {
    Progress p;
    std::istringstream in(
        platform::readPlainFile(platform::hostPath(kProgressFile)).bytes.value_or(std::string()));
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
      const auto n = static_cast<long>(platform::leadingNumber(value));
      if (key == "ORDERS") p.orders = n;
      if (key == "SHAPES") p.shapes = n;
      if (key == "PENDINGORDER") p.pendingOrder = n;
      if (key == "PENDINGNUMBER") p.pendingNumber = value;
      if (key == "PENDINGSHAPE") p.pendingShape = n;
      if (key == "FRAMECOUNT") p.frameCount = n;
    }
    return p;
  }
  bool save() const {
    std::ostringstream out;
    out << "ORDERS=" << orders << "\r\nSHAPES=" << shapes << "\r\nPENDINGORDER=" << pendingOrder
        << "\r\nPENDINGNUMBER=" << pendingNumber << "\r\nPENDINGSHAPE=" << pendingShape
        << "\r\nFRAMECOUNT=" << frameCount << "\r\n";
    const std::error_code ec = platform::writeFileAtomically(platform::hostPath(kProgressFile), out.str());
    if (ec) platform::runtimeLog("Import of DATEN: progress not kept: " + ec.message());
    return !ec;
  }
};

struct OldTable {
  const char* file;
  const char* alias;
  const char* index;  // null: none
  const char* tag;
  const char* key;
  std::vector<const char*> fields;  // what the import reads
};

const OldTable kOrders{"DATEN\\14.ODA", "aufs", nullptr, nullptr, nullptr, {"do_flag", "akomm"}};
const OldTable kStatus{"DATEN\\15.ODA", "sts", "DATEN\\15.ODX", "STS", "akomm", {"akomm", "sysnumm"}};
const OldTable kShapes{
    "DATEN\\Permshap.dbf",
    "ps",
    "DATEN\\Permshap.ntx",
    "PS",
    "akomm",
    {"fstatus", "FANZR", "FBEGR", "FNAME", "FCODE", "FFORMATR", "FFACETTER", "FSW", "FBOXR", "FUMFANGR"}};

// Everything the run opened or took is given back however it ends.
class Session {
 public:
  Session() : status_(platform::openStatusWindow()) {}
  ~Session() {
    for (const char* alias : {"aufs", "sts", "ps"}) closeTable(alias);
    if (status_) status_->close();
    if (pub().oPubUser.isObject()) platform::callMethod(pub().oPubUser, "setExclusiv", {Value(false)});
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  platform::StatusWindow& status() { return *status_; }

 private:
  std::unique_ptr<platform::StatusWindow> status_;
};

bool stop(const std::string& why) {
  platform::runtimeLog("Import of DATEN stopped: " + why);
  platform::showMessage("The older program's data could not be imported:\r\n" + why, "ERROR",
                        platform::MessageIcon::Hand);
  return false;
}

// Opens the table (and its index, built when missing or broken); empty on
// success, otherwise what is wrong.
std::string openOld(const OldTable& t) {
  if (!data::DBF_OPEN(t.file, t.alias, false, false, 10, false))
    return std::string("table ") + t.file + " cannot be opened";
  if (t.index) {
    const bool present = platform::fileExists(t.index);
    if (!data::DBF_INDEX(t.alias, t.index, t.tag, t.key, !present) &&
        !(present && data::DBF_INDEX(t.alias, t.index, t.tag, t.key, true)))
      return std::string("index ") + t.index + " cannot be opened or built";
  }
  const std::unique_ptr<DBF_Table> table = DBF_Table::attach(t.alias, false);
  for (const char* f : t.fields)
    if (!table || table->fieldIndex(f) < 0) return std::string("table ") + t.file + " has no field " + f;
  return {};
}

std::string cut(const std::string& s, size_t from1, size_t len) {
  return from1 - 1 < s.size() ? s.substr(from1 - 1, len) : std::string();
}

std::string numberText(double n) {
  return n == static_cast<double>(static_cast<long long>(n)) ? std::to_string(static_cast<long long>(n))
                                                             : platform::numberToText(n);
}

// Whether ORDHEAD holds the order number; the area's order and position stay.
bool orderStored(const std::string& number) {
  const std::unique_ptr<DBF_Table> head = DBF_Table::attach("ORDHEAD", false);
  if (!head || number.empty()) return false;
  const int order = head->order();
  const long rec = head->recNo();
  head->setOrder(1);
  const bool found = head->seekKey(Value(platform::padL(number, 10)));
  head->setOrder(order);
  head->gotoRecord(rec);
  return found;
}

// The older program's external number, found by the commission text or by
// its form with the eleventh character a blank, cut after the fifteenth.
bool findStatus(DBF_Table& sts, const std::string& akomm) {
  if (sts.seekKey(Value(akomm))) return true;
  return sts.seekKey(Value(cut(akomm, 1, 10) + " " + cut(akomm, 12, 4)));
}

// Returns false when the import must stop (the message is shown).
bool importOrders(Session& s, Progress& p) {
  const std::unique_ptr<DBF_Table> aufs = DBF_Table::attach("aufs");
  if (!aufs) return stop("the older order table is not open");
  auto order = order::Order_Header::create();
  order->cFormfile = "Daten\\Packform.opt";
  // The older program's orders go into the DBF order tables.
  const orv::order::OrderStorage& storage = orv::order::dbfOrderStorage();
  for (aufs->goTop(); !aufs->eof(); aufs->skip(1)) {
    const long rec = aufs->recNo();
    if (rec <= p.orders) continue;
    order->clear();
    if (!formats::aufs::readAufsOrder(*order, "aufs", static_cast<double>(rec)))
      platform::runtimeLog("Import of DATEN: order record " + std::to_string(rec) +
                           " read without its shape");
    aufs->gotoRecord(rec);
    const std::string akomm = aufs->fieldGet("akomm").text();
    // Cancelled in the older program; its table may keep the flag in a wider field.
    if (platform::allTrim(aufs->fieldGet("do_flag").text()) == "L") continue;
    s.status().setStatus("Import " + order->cReference);

    double number = 0;
    if (!storage.nextNumber(number)) {
      platform::runtimeLog("Import of DATEN stopped: no order number available");
      platform::showMessage("No Ordernumber available\r\nOrder can not be saved");
      return false;
    }
    order->cOrdNumb = platform::padL(numberText(number), 10);
    order->cOrdType = "R";
    order->cEntryFile = "ODA";
    if (const std::unique_ptr<DBF_Table> sts = DBF_Table::attach("sts"); sts && findStatus(*sts, akomm))
      order->cOrdNumbX = platform::padL(numberText(sts->fieldGet("sysnumm").number()), 20);

    p.pendingOrder = rec;
    p.pendingNumber = platform::allTrim(order->cOrdNumb);
    if (!p.save()) return stop("the import's progress cannot be kept in " + std::string(kProgressFile));
    if (storage.save(*order) != 0)
      return stop("order " + platform::allTrim(order->cReference) + " cannot be stored");
    p.orders = rec;
    p.pendingOrder = 0;
    p.pendingNumber.clear();
    if (!p.save()) return stop("the import's progress cannot be kept in " + std::string(kProgressFile));
  }
  return true;
}

std::string tracerType(const std::string& fcode) {
  if (platform::allTrim(fcode) == "TBL2D") return "TBLNAT";
  const std::string head = cut(fcode, 1, 3);
  return head + (fcode.find("3DO") != std::string::npos ? "VCA" : "NAT");
}

// The shape's characters from PERMSHAP.HEX, only when they lie inside the file.
bool hexShape(double offset, double length, std::string& out) {
  const fs::path file = platform::hostPath("DATEN\\PERMSHAP.HEX");
  const platform::PlainOpen opened = platform::openPlainFile(file, O_RDONLY);
  struct stat st {};
  const bool inside = opened.ok() && ::fstat(opened.fd, &st) == 0 && offset >= 0 && length >= 0 &&
                      offset + length <= static_cast<double>(st.st_size);
  out.assign(inside ? static_cast<size_t>(length) : 0, '\0');
  const bool read = inside && ::pread(opened.fd, out.data(), out.size(), static_cast<off_t>(offset)) ==
                                  static_cast<ssize_t>(out.size());
  if (opened.ok()) ::close(opened.fd);
  return read;
}

// One field of the new frame record, when the table has it; texts cut to its width.
void setField(DBF_Table& frame, std::vector<std::pair<int, Value>>& values, const char* name, Value v) {
  const int i = frame.fieldIndex(name);
  if (i < 0) return;
  const platform::dbf::FieldInfo& f = (*frame.aStruc)[static_cast<size_t>(i)];
  if (v.isText() && f.type == 'C') v = Value(v.text().substr(0, static_cast<size_t>(f.length)));
  values.emplace_back(i, std::move(v));
}

bool importShapes(Session& s, Progress& p, const std::string& supplier) {
  s.status().setStatus("Import individual forms ...");
  const std::unique_ptr<DBF_Table> ps = DBF_Table::attach("ps");
  if (!ps) return stop("the older shape table is not open");
  const bool packField = ps->fieldIndex("PACKFORM") >= 0;
  for (ps->goTop(); !ps->eof(); ps->skip(1)) {
    const long rec = ps->recNo();
    if (rec <= p.shapes) continue;
    if (cut(ps->fieldGet("fstatus").text(), 2, 1) != "I") continue;
    const std::string name = ps->fieldGet("FNAME").text();
    const double length = ps->fieldGet("FANZR").number(), offset = ps->fieldGet("FBEGR").number();
    std::string form;
    if (packField && length == 0) {
      form = ps->fieldGet("PACKFORM").text();
    } else if (!hexShape(offset, length, form)) {
      platform::runtimeLog("Import of DATEN: shape " + platform::allTrim(name) +
                           " lies outside PERMSHAP.HEX and is not taken over");
      continue;
    }
    s.status().setStatus(name);
    const std::string fcode = ps->fieldGet("FCODE").text();
    shape::records::FrameValues v;
    shape::records::frameValuesFromCodes(ps->fieldGet("FFORMATR").text(), ps->fieldGet("FFACETTER").text(),
                                         v);
    const std::string box = ps->fieldGet("FBOXR").text();
    const double dbl = platform::leadingNumber(ps->fieldGet("FSW").text());
    const double circ = platform::leadingNumber(ps->fieldGet("FUMFANGR").text()) / 100;

    const std::unique_ptr<DBF_Table> frame = DBF_Table::attach("frame");
    if (!frame) return stop("the local shape table is not open");
    std::vector<std::pair<int, Value>> values;
    auto num = [](const std::string& t) { return Value(platform::leadingNumber(t)); };
    setField(*frame, values, "RECTYPE", Value("F "));
    setField(*frame, values, "FTYPE", Value("I "));
    setField(*frame, values, "SUPPCODE", Value(supplier));
    setField(*frame, values, "TRCTYPE", Value(tracerType(fcode)));
    setField(*frame, values, "FREFERENCE", Value(name));
    setField(*frame, values, "DBL", Value(dbl));
    setField(*frame, values, "HBOX", num(cut(box, 1, 4)));
    setField(*frame, values, "VBOX", num(cut(box, 6, 4)));
    setField(*frame, values, "CIRC", Value(circ));
    setField(*frame, values, "FTYP", Value(v[0]));
    setField(*frame, values, "ETYP", Value(v[1]));
    setField(*frame, values, "PINB", num(v[2]));
    setField(*frame, values, "FPINB", num(v[3]));
    setField(*frame, values, "BEVP", Value(v[4]));
    setField(*frame, values, "BEVM", num(v[5]));
    setField(*frame, values, "GWIDTH", num(v[6]));
    setField(*frame, values, "GDEPTH", num(v[7]));
    setField(*frame, values, "POLISH", Value(v[8]));
    for (const char* zero : {"FRCV", "FACEFORMA", "PANTO"}) setField(*frame, values, zero, Value(0.0));
    setField(*frame, values, "FBLOCKFLAG", Value(" "));
    setField(*frame, values, "FORM", Value(form));

    p.pendingShape = rec;
    p.frameCount = frame->recordCount();
    if (!p.save()) return stop("the import's progress cannot be kept in " + std::string(kProgressFile));
    if (!frame->appendValues(values)) {
      platform::runtimeLog("Import of DATEN: shape " + platform::allTrim(name) +
                           " not taken over: " + frame->lastError());
    } else {
      frame->commit();
      frame->unlock();
    }
    p.shapes = rec;
    p.pendingShape = 0;
    if (!p.save()) return stop("the import's progress cannot be kept in " + std::string(kProgressFile));
  }
  return true;
}

// A step that was under way when the import stopped counts as done when
// its result is in the tables.
void settlePending(Progress& p) {
  if (p.pendingOrder > p.orders && orderStored(p.pendingNumber)) p.orders = p.pendingOrder;
  if (const std::unique_ptr<DBF_Table> frame = DBF_Table::attach("frame", false);
      frame && p.pendingShape > p.shapes && frame->recordCount() > p.frameCount)
    p.shapes = p.pendingShape;
}

void removeOldFiles(const std::vector<std::string>& files) {
  for (const std::string& f : files) platform::removeName(platform::hostPath(f));
  platform::removeName(platform::hostPath(kProgressFile));
  // The folder only when nothing else is left in it.
  platform::removeEmptyFolder(platform::hostPath("DATEN"));
}

}  // namespace

bool IMPORTDATEN() {
  Session s;
  s.status().setTitle("Import");
  for (const OldTable* t : {&kOrders, &kStatus, &kShapes})
    if (const std::string why = openOld(*t); !why.empty()) return stop(why);
  if (!DBF_Table::attach("frame", false)) return stop("the local shape table is not open");
  // The installation's own supplier, as far as the shapes' field holds it.
  const std::string supplier = config::firstSupplierCode(config::lensSettings());

  Progress p = Progress::load();
  settlePending(p);
  if (!importOrders(s, p)) return false;
  closeTable("aufs");
  closeTable("sts");
  if (!importShapes(s, p, supplier)) return false;
  closeTable("ps");

  std::vector<std::string> files;
  for (const char* f : kPacked)
    if (platform::fileExists(f)) files.emplace_back(f);
  if (platform::fileExists("APPL.INI")) files.emplace_back("APPL.INI");
  if (platform::fileExists("DATEN\\_15.ODX")) files.emplace_back("DATEN\\_15.ODX");
  platform::makeFolders(platform::hostPath("Archive"));
  if (util::ZIPFILE(files, kArchive) && util::TESTUNZIP(kArchive)) {
    removeOldFiles(files);
    return true;
  }
  // Nothing is deleted unarchived; the trigger goes aside so the import does not start again.
  platform::renameName(platform::hostPath(kTrigger), platform::hostPath(kTriggerKept));
  platform::runtimeLog(std::string("Import of DATEN: ") + kArchive +
                       " could not be written; the old files stay, " + kTrigger + " is kept as " +
                       kTriggerKept);
  platform::showMessage(
      std::string("The older program's data were imported, but the archive ") + kArchive +
          " could not be written.\r\nThe old files stay in DATEN; 14.ODA is kept as 14.ODA.KEEP.",
      "ERROR", platform::MessageIcon::Exclamation);
  return true;
}

}  // namespace orv::app::lifecycle
