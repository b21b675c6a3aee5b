#pragma once
// The formats a send file can have (FILEFORMAT of the interface section),
// each a typed writer of one order, found by the format's name.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::order {
class Order_Header;
}

namespace orv::transfer {

class AddedBlocks;

// One order of a run as its writer sees it.
struct SendFileCall {
  std::string fileName;
  std::string section;            // the interface section ("ORDER", "ORDER_2" ...)
  std::string version;            // the program's version, for the EDIFACT header
  std::string password;           // the recipient's, for the EDIFACT header; never logged
  bool first = false;             // the run's first order: a new interchange
  bool last = false;              // the run's last order: the interchange is closed
  bool started = false;           // an earlier order of the run is in the file already
  double counter = 0;             // messages so far; each EDIFACT message raises it
  bool checkOnly = false;         // only whether the order can go: nothing is written, nothing counted
  AddedBlocks* blocks = nullptr;  // a file others take from and add to: what the run adds, noted
};

struct SendFileWritten {
  bool written = false;
  std::string text;     // what the order added to the file
  std::string note;     // for the send log: what the receiver will make of it otherwise than asked
  std::string refusal;  // a value the format cannot hold (field and value): the order is not written
  std::string warning;  // for the user, in the user's language: what of the order the file could not carry
  // An earlier, broken-off run's block of the order went into the file
  // already (not added again): it is there still, or its receiver took it,
  // or the route delivered it too.
  enum class Earlier { None, There, Taken, Delivered } earlier = Earlier::None;
};

using SendFileWriter = std::function<SendFileWritten(order::Order_Header&, SendFileCall&)>;

// The writer of a format; an empty function for a name that is no format.
SendFileWriter sendFileWriter(std::string_view format);

// Ends the run's file when its last order could not be written after
// others were (an EDIFACT interchange gets its closing segment); written
// false when the file did not take it. A format without an end writes
// nothing and is whole.
SendFileWritten closeSendFile(std::string_view format, const SendFileCall& call);

// How a format's sent file is archived: the kind that names its archive
// ("EDI", "VCA" ...), and whether each order replaces the file, so that
// each order's file is archived and not only the run's last one.
struct SendFileArchive {
  std::string_view kind;
  bool eachOrder = false;
};
SendFileArchive sendFileArchive(std::string_view format);
// Whether a run's first record replaces what the send file held (else the
// format adds its records to it).
bool sendFileReplaced(std::string_view format);

// Puts another writer in a format's place (a test's writer that records
// the calls); returns the one it replaced.
SendFileWriter replaceSendFileWriter(std::string_view format, SendFileWriter writer);

}  // namespace orv::transfer
