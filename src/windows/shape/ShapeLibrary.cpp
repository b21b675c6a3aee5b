/*
 * Pages, searches, fills, empties and exports the table of stored shapes, and copies a stored
 * shape into an order's form record. Paging, search and export all start from entries(), which
 * walks the table afresh on each call and pairs a key with its record number; nothing is cached
 * between calls. A page is remembered only by the record number in nTop, which the caller passes
 * back and placeOf() turns into a list position again. Saving and loading map the same table
 * fields to the header and its sides, so a field added to one needs its counterpart in the other
 * and in rowOf().
 */
#include "windows/shape/ShapeLibrary.h"

#include <algorithm>
#include <filesystem>

#include "data/RecordObject.h"
#include "data/dbf/DBF_Table.h"
#include "platform/AtomicWrite.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/geometry/DrillHoles.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::windows::shape {

namespace geo = orv::shape::geometry;
using data::RecordValue;
using platform::Array;
using platform::Value;

namespace {

constexpr int kReferenceOrder = 2;

// Joining the two fields into one key lets the search compare a single prefix and lets placeOf()
// compare whole keys.
struct Entry {
  std::string key;  // suppcode + freference
  long recNo;
};

// A value that is not text reads as an empty string, so callers need no check of their own.
std::string text(const RecordValue& v) { return v.isText() ? v.text() : std::string(); }

// The shown records in reference order; none when the walk was cut short
// (error says so).
std::vector<Entry> entries(data::DBF_Table& table, std::string& error) {
  const data::RecordRows rows =
      table.fetchArray({}, data::DbfOrder(kReferenceOrder), {"SUPPCODE", "FREFERENCE"});
  // The walk error is set by the fetch just above, so it has to be read after it.
  error = table.cWalkError;
  std::vector<Entry> out;
  // The rows and the table's aRecNo run in parallel, one record number for each row; stopping at
  // the shorter one keeps the index within both.
  for (size_t i = 0; i < rows.size() && i < table.aRecNo.size(); ++i)
    out.push_back({text(rows[i][0]) + text(rows[i][1]), table.aRecNo[i]});
  return out;
}

// Where the page asked for at nTop starts: its own place, or for a record no
// longer shown (deleted) the place of the one before it.
long placeOf(data::DBF_Table& table, const std::vector<Entry>& list, long nTop) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].recNo == nTop) return static_cast<long>(i);
  // Without a usable record the place is the end of the list, one past the last entry. A page
  // standing past the end relies on this: "P" from there steps back 15 from the end.
  if (nTop <= 0 || !table.gotoRecord(nTop) || table.eof()) return static_cast<long>(list.size());
  const auto field = [&table](const char* name) {
    const Value v = table.fieldGet(name);
    return v.isText() ? v.text() : std::string();
  };
  // gotoRecord() has made the hidden record current, so its key can still be read although the
  // list no longer holds it.
  const std::string key = field("SUPPCODE") + field("FREFERENCE");
  const auto after = std::find_if(list.begin(), list.end(), [&](const Entry& e) {
    return e.key > key || (e.key == key && e.recNo > nTop);
  });
  // With A and C in the list and B deleted, the first entry after B is C at 1, so the result is 0,
  // the place of A. If the deleted record stood before all others the result is -1, and the
  // caller's clamp brings the start back into range.
  return static_cast<long>(after - list.begin()) - 1;
}

// The row is built whether or not the converter accepted the shape, so its converter pointer is
// set in either case.
LibraryRow rowOf(const data::RecordObject& r, long recNo) {
  LibraryRow row;
  row.recNo = recNo;
  row.converter = std::make_shared<orv::shape::tracer::VQ_TracerConvert>();
  row.converter->SetTracerString(Value(text(r.get("FORM"))), platform::allTrim(text(r.get("TRCTYPE"))));
  row.reference = text(r.get("FREFERENCE"));
  row.recType = text(r.get("RECTYPE"));
  row.fType = text(r.get("FTYPE"));
  row.eTyp = text(r.get("ETYP"));
  row.fTyp = text(r.get("FTYP"));
  row.bevP = text(r.get("BEVP"));
  row.polish = text(r.get("POLISH"));
  row.drill = text(r.get("DRILL"));
  row.frameNo = text(r.get("FRAMENO"));
  row.dbl = r.get("DBL").number();
  row.bevM = r.get("BEVM").number();
  row.gDepth = r.get("GDEPTH").number();
  row.gWidth = r.get("GWIDTH").number();
  row.fPinB = r.get("FPINB").number();
  row.pinB = r.get("PINB").number();
  row.frCv = r.get("FRCV").number();
  row.faceFormA = r.get("FACEFORMA").number();
  return row;
}

// Returns 0 when the structure or the field is not known, which saveToLibrary() takes as no limit
// to check.
int fieldWidth(data::DBF_Table& table, std::string_view name) {
  if (!table.aStruc) return 0;
  for (const auto& f : *table.aStruc)
    if (platform::upper(f.name) == platform::upper(name)) return f.length;
  return 0;
}

// An empty list is reported as nullopt, so a caller that gets a list may call front() on it.
std::optional<geo::DrillList> holes(const orv::shape::records::Form_Side* side) {
  if (!side || !side->aDrillhole || side->aDrillhole->empty()) return std::nullopt;
  auto list = geo::drillListFrom(Value(side->aDrillhole));
  if (!list || list->empty()) return std::nullopt;
  return list;
}

}  // namespace

LibraryPage loadLibraryPage(data::DBF_Table& table, std::string_view direction, long nTop) {
  LibraryPage page;
  const std::vector<Entry> list = entries(table, page.error);
  // On an error the page hands back the nTop it was given, so the same place can be asked for
  // again.
  if (!page.error.empty()) {
    page.nTop = nTop;
    return page;
  }
  const long n = static_cast<long>(list.size());
  long start;
  if (direction == "F")
    start = 0;
  else if (direction == "N")
    start = placeOf(table, list, nTop) + kLibraryPage;
  else if (direction == "P")
    start = placeOf(table, list, nTop) - kLibraryPage;
  else if (direction == "L")
    start = n - kLibraryPage;
  else
    start = placeOf(table, list, nTop);
  // Before the first record the page stays on the first; past the last it
  // stands at the end.
  start = std::clamp(start, 0L, n);

  // Past the end nTop becomes a number one above the record count, which no record has. With 20
  // records and nTop at place 10, "N" gives 25, clamped to 20.
  page.nTop = start < n ? list[start].recNo : table.recordCount() + 1;
  page.atBegin = start == 0;
  page.atEnd = start + kLibraryPage >= n;
  // The rows shown may begin before nTop so that the last page stays full: with 20 records and
  // start 12, first is min(12, 5) = 5 and places 5 to 19 are shown, while nTop still names the
  // record at 12.
  const long first = std::max(0L, std::min(start, n - kLibraryPage));
  for (long i = first; i < std::min(n, first + kLibraryPage); ++i)
    if (const data::RecordPtr r = table.fetchRecord(list[i].recNo))
      page.rows.push_back(rowOf(*r, list[i].recNo));
  return page;
}

// The fixed width makes the reference begin at the same position in each prefix: "AB" becomes "AB
// " and "ABCD" becomes "ABC".
std::string libraryEdition(std::string_view edition) {
  std::string code(edition.substr(0, 3));
  code.resize(3, ' ');
  return code;
}

long searchLibrary(data::DBF_Table& table, std::string_view edition, std::string_view search,
                   std::string* error) {
  if (error) error->clear();
  if (search.empty()) return 0;
  // Edition "AB" and search "10" give the prefix "AB 10", which finds "AB 100"; a key shorter than
  // the prefix does not match.
  const std::string prefix = libraryEdition(edition) + std::string(search);
  std::string cutShort;
  for (const Entry& e : entries(table, error ? *error : cutShort))
    if (e.key.compare(0, prefix.size(), prefix) == 0) return e.recNo;
  return 0;
}

LibrarySave saveToLibrary(data::DBF_Table& table, const orv::shape::records::Form_Header& form,
                          std::string_view reference, std::string_view edition, bool handleFrame) {
  // Trimming serves only this test; the reference is stored with its blanks, and they count
  // towards the length below.
  if (platform::allTrim(reference).empty()) return LibrarySave::Empty;
  const int width = fieldWidth(table, "FREFERENCE");
  if (width > 0 && static_cast<int>(reference.size()) > width) return LibrarySave::TooLong;
  const data::RecordPtr r = table.Record();
  if (!r) return LibrarySave::Failed;
  const orv::shape::records::Form_Side* right = form.oSideR.get();
  // Gives 0 when the right side, its box or the entry is missing, or when the entry is not a
  // number.
  const auto boxValue = [right](size_t i) {
    return right && right->aBox && right->aBox->size() > i && (*right->aBox)[i].isNumber()
               ? (*right->aBox)[i].number()
               : 0.0;
  };
  r->set("RECTYPE", "F");
  r->set("FTYPE", "U");
  r->set("SUPPCODE", libraryEdition(edition));
  r->set("TRCTYPE", form.cTracerTyp);
  r->set("FREFERENCE", std::string(reference));
  r->set("DBL", form.nDbl);
  r->set("HBOX", boxValue(0));
  r->set("VBOX", boxValue(1));
  r->set("CIRC", right ? right->nCirc : 0.0);
  r->set("FORM", form.cTracerHex);
  // Frame values and drill holes, those of the left side included, are stored only when a right
  // side exists.
  if (handleFrame && right) {
    r->set("ETYP", form.cETyp);
    r->set("FTYP", form.cFTyp);
    r->set("BEVP", right->cBevP);
    r->set("BEVM", right->nBevM);
    r->set("GDEPTH", right->nGDepth);
    r->set("GWIDTH", right->nGWidth);
    r->set("FPINB", right->nFPinB);
    r->set("PINB", right->nPinB);
    r->set("POLISH", form.lPolish ? "1" : "0");
    r->set("FRCV", right->nFCrv);
    r->set("FACEFORMA", right->nFTilt);
    const auto holesR = holes(right), holesL = holes(form.oSideL.get());
    double thickness = form.nDrMinThk;
    if (thickness <= 0)
      thickness = holesR ? holesR->front().thickness : holesL ? holesL->front().thickness : 0;
    if (holesR || holesL)
      r->set("DRILL",
             geo::encodeVcaDrill(holesR ? &*holesR : nullptr, holesL ? &*holesL : nullptr, thickness));
  }
  return table.insert(r) ? LibrarySave::Saved : LibrarySave::Failed;
}

// The test for a positive number keeps the 0 that searchLibrary() returns for no match from
// reaching the table.
bool deleteFromLibrary(data::DBF_Table& table, long recNo) { return recNo > 0 && table.Delete(recNo); }

void loadFromLibrary(const LibraryRow& row, orv::shape::records::Form_Header& form, bool handleFrame,
                     bool storeFormNo, std::string* shapeId) {
  if (row.converter) {
    const Value hex = row.converter->GetTracerString();
    form.cTracerHex = hex.isText() ? hex.text() : std::string();
    form.cTracerTyp = row.converter->GetTracerTyp();
  }
  form.lForm = true;
  if (form.nDbl == 0) form.nDbl = row.dbl;
  if (storeFormNo && shapeId && platform::allTrim(row.recType) == "F" && platform::allTrim(row.fType) == "C")
    *shapeId = row.frameNo;
  if (!handleFrame) return;
  form.cETyp = row.eTyp;
  form.cFTyp = row.fTyp;
  form.lPolish = row.polish == "1";
  // The record holds one set of frame values, so both sides receive the same ones.
  for (orv::shape::records::Form_Side* side : {form.oSideR.get(), form.oSideL.get()}) {
    if (!side) continue;
    side->cBevP = row.bevP;
    side->nBevM = row.bevM;
    side->nGDepth = row.gDepth;
    side->nGWidth = row.gWidth;
    side->nFPinB = row.fPinB;
    side->nPinB = row.pinB;
    side->nFCrv = row.frCv;
    side->nFTilt = row.faceFormA;
  }
  if (platform::allTrim(row.drill).empty()) return;
  const geo::DecodedDrill decoded = geo::DECODEDRILLHOLE(row.drill, "B", "VCA");
  // Drill text that does not decode leaves the order's present holes as they are, just as an empty
  // field does; the frame values above are already taken over by then.
  if (!decoded.pair) return;
  const Value right = geo::drillListValue(decoded.pair->right),
              left = geo::drillListValue(decoded.pair->left);
  if (form.oSideR) form.oSideR->aDrillhole = std::make_shared<Array>(*right.array());
  if (form.oSideL) form.oSideL->aDrillhole = std::make_shared<Array>(*left.array());
}

std::optional<std::string> exportFileName(std::string_view reference) {
  std::string name(reference);
  for (char& c : name) {
    // The cast keeps bytes above 127 from counting as negative and so as control characters where
    // char is signed.
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  }
  const std::string trimmed = platform::allTrim(name);
  // The test comes before ".vca" is added, because afterwards an empty name or ".." would no
  // longer be recognised. A reference "AB/12" passes and becomes "AB_12.vca".
  if (trimmed.empty() || trimmed == "." || trimmed == "..") return std::nullopt;
  name += ".vca";
  if (!platform::isPlainFileName(name)) return std::nullopt;
  return name;
}

// Each listed record ends in exactly one of the three counters, and a failure does not stop the
// records after it. When the listing fails the loop has nothing to run over and the counters stay
// 0.
LibraryExport exportLibrary(data::DBF_Table& table, const std::string& folder) {
  LibraryExport counts;
  const std::filesystem::path target = platform::hostPath(folder.empty() ? "." : folder);
  for (const Entry& e : entries(table, counts.error)) {
    const data::RecordPtr r = table.fetchRecord(e.recNo);
    if (!r) {
      ++counts.failed;
      continue;
    }
    // A shape the converter cannot read would give a record without a shape.
    orv::shape::tracer::VQ_TracerConvert convert;
    if (!convert.SetTracerString(Value(text(r->get("FORM"))), platform::allTrim(text(r->get("TRCTYPE"))))) {
      ++counts.skipped;
      continue;
    }
    Array right, left;
    const Array result = convert.Convert("VCA", "0", convert.nValues, right, left);
    const std::string vca = !result.empty() && result[0].isText() ? result[0].text() : std::string();
    if (vca.empty()) {
      ++counts.skipped;
      continue;
    }
    const std::optional<std::string> name = exportFileName(text(r->get("FREFERENCE")));
    // A result that tests true from the write means it failed, so both halves of the condition
    // lead to the failed counter.
    if (!name || platform::writeFileAtomically(target / platform::hostName(*name), vca)) {
      ++counts.failed;
      continue;
    }
    ++counts.written;
  }
  return counts;
}

}  // namespace orv::windows::shape
