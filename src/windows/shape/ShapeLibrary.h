#pragma once
// The local shape library table (alias "FRAME") without the window: pages of
// fifteen records in reference order, the search by reference, storing the
// order's shape, taking a record into the order, deleting and exporting.
// Every read goes through the table object in its order 2
// (suppcode+freference); deleted records stay hidden.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::data {
class DBF_Table;
}
namespace orv::shape::records {
class Form_Header;
}
namespace orv::shape::tracer {
class VQ_TracerConvert;
}

namespace orv::windows::shape {

constexpr int kLibraryPage = 15;

// One shown record: its number, the converter that decoded its shape, and
// the fields the window uses, as the table holds them.
struct LibraryRow {
  long recNo = 0;
  std::shared_ptr<orv::shape::tracer::VQ_TracerConvert> converter;
  std::string reference, recType, fType, eTyp, fTyp, bevP, polish, drill, frameNo;
  double dbl = 0, bevM = 0, gDepth = 0, gWidth = 0, fPinB = 0, pinB = 0, frCv = 0, faceFormA = 0;
};

struct LibraryPage {
  long nTop = 0;        // the record the page was asked to start at
  bool atBegin = true;  // Top and Up off
  bool atEnd = true;    // Down and Bottom off
  std::vector<LibraryRow> rows;
  // Why the records could not be listed (another program rebuilds the
  // index), in the user's words; the page then has no rows.
  std::string error;
};

// "F" first, "P" previous, "N" next, "L" last page, "R" the page at nTop
// again (after a save or delete; a deleted nTop counts from the record
// before it). A move back past the first record stays on the first. A page
// shows 15 records from nTop, or the last 15 when fewer follow it.
LibraryPage loadLibraryPage(data::DBF_Table& table, std::string_view direction, long nTop);

// The edition code as the key's first part: blank-padded or cut to 3.
std::string libraryEdition(std::string_view edition);
// The first record whose key begins with the edition and the text
// (case-sensitive); 0 when there is none or the text is empty, and also
// when the records could not be listed: error then says why.
long searchLibrary(data::DBF_Table& table, std::string_view edition, std::string_view text,
                   std::string* error = nullptr);

enum class LibrarySave { Saved, Empty, TooLong, Failed };
// A new record "F"/"U" of the order's shape under the reference; with
// handleFrame the frame values of the right side and the drill holes (with
// the minimum thickness: the header's, else the first right hole's, else
// the first left hole's). A reference longer than the field is refused.
LibrarySave saveToLibrary(data::DBF_Table& table, const orv::shape::records::Form_Header& form,
                          std::string_view reference, std::string_view edition, bool handleFrame);
// Marks the record deleted; false when it could not.
bool deleteFromLibrary(data::DBF_Table& table, long recNo);

// Takes the row's shape into the order: tracer data and type, the DBL only
// where the order has none, with handleFrame the frame values and (when
// the row has any) the drill holes. shapeId gets the frame number of a "C"
// shape when storeFormNo is set.
void loadFromLibrary(const LibraryRow& row, orv::shape::records::Form_Header& form, bool handleFrame,
                     bool storeFormNo, std::string* shapeId);

// The file name a reference is exported under (".vca" added): path
// separators, ":", wildcard and control characters become "_"; blanks are
// kept. nullopt for an empty name, "." or "..".
std::optional<std::string> exportFileName(std::string_view reference);
struct LibraryExport {
  int written = 0;
  int skipped = 0;    // no VCA text for the shape
  int failed = 0;     // a name that cannot be a file, or a write that failed
  std::string error;  // the records could not be listed: nothing written
};
// Every shown record's shape as a VCA file in folder, written atomically.
LibraryExport exportLibrary(data::DBF_Table& table, const std::string& folder);

}  // namespace orv::windows::shape
