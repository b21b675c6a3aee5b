#pragma once
// One order as an EDIFACT ORDERS message: the writer and the reader behind
// the write_Edi and read_Edi methods of Order_Header and Order_Side (bound
// by name from registerEdifactFunctions, so the order library links none of
// this). Layout: docs/formats/edifact.md.
#include <string>
#include <string_view>

#include "formats/edifact/EdiSegments.h"

namespace orv::order {
class Order_Header;
class Order_Side;
}  // namespace orv::order

namespace orv::formats::edifact {

struct EdiMessageCall {
  std::string fileName;
  bool newInterchange = false;  // the file is deleted and UNA, UNB written
  bool lastMessage = false;     // UNZ follows the message
  double counter = 0;           // raised before the message; read back by the caller
  std::string version;          // message version in UNH
  std::string password;         // recipient password in UNB; never logged
  bool checkOnly = false;       // only whether the order can go: nothing is written, the count stays
};

struct EdiWritten {
  std::string text;      // what this call appended (the result by name)
  bool written = false;  // the file took all of it
  std::string note;      // what the receiver will make of the order otherwise than asked; for the send log
  std::string
      warning;  // the options and values the message has no place for, in the user's language (also in note)
  std::string refusal;  // the number its field cannot hold (side, field, value): nothing was written
};

// One message, with the envelope pieces the call asks for; only the
// individual sides' parameter texts are parsed, nothing else in the order
// changes. A number too wide for its field refuses the message: stars
// would shift the values behind them into other fields of their group.
EdiWritten writeEdiOrder(order::Order_Header& order, EdiMessageCall& call);
// The interchange's closing segment after `counter` messages.
std::string interchangeEnd(double counter);
// The segments of one side (LIN, QTY, FTX ...), not written anywhere.
std::string ediSideText(order::Order_Side& side);
// The same, appended to the file.
EdiWritten writeEdiSide(order::Order_Side& side, const std::string& fileName);

// Fills a cleared order from one message of a prepared interchange (see
// GETDELIMITER, getEdiOrder); head holds the segments before the first
// message. Missing or malformed values leave the cleared values.
void readEdiOrder(order::Order_Header& order, const Segments& message, const Segments& head,
                  std::string_view reference, const Delimiters& d);
// Fills one side from the segments of its lens item.
void readEdiSide(order::Order_Side& side, const Segments& item, std::string_view element,
                 std::string_view release);

// Binds write_Edi and read_Edi to both order classes.
void registerEdiOrderMethods();

}  // namespace orv::formats::edifact
