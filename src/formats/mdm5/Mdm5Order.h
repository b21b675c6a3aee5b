#pragma once
// The MDM5 text order: an opening line, one lens line per ordered side and a
// closing line, each appended to the file with CR LF. A lens line is a fixed
// part of 277 columns followed by sub-records (a seven-character head: code,
// "1" and the length). Layout: docs/formats/mdm5.md.
#include <optional>
#include <string>
#include <vector>

namespace orv::order {
class Order_Header;
class Order_Side;
}  // namespace orv::order

namespace orv::formats::mdm5 {

// The texts of the opening line; a missing text is written as blanks.
struct Mdm5Head {
  std::optional<std::string> number, code, text;
  std::string ident;
};

// The lines without their line end; the clock gives date and time.
std::string openingLine(const order::Order_Header& order, const Mdm5Head& head);
std::string closingLine(const order::Order_Header& order, const std::string& ident);
std::string lensLine(const order::Order_Side& side);

struct Mdm5Written {
  bool written = false;  // every line reached the file
  // A code longer than its field (field and value): nothing is written.
  std::string refusal;
  // For the send log: what the order holds that the lines cannot carry
  // ("right lens: the UV code UV1; ...").
  std::string leftOut;
};

// Appends the order's lines and returns count + 1; a refused order writes
// nothing and returns count.
double writeMdm5Order(order::Order_Header& order, const std::string& file, bool opening, bool closing,
                      double count, const Mdm5Head& head, Mdm5Written* written = nullptr);
// False when a line did not reach the file or the side's line was refused.
bool writeMdm5Side(const order::Order_Side& side, const std::string& file);
// What the side's lens line leaves out, for the send log; empty when nothing.
std::string mdm5LeftOut(const order::Order_Side& side);

// Fills a cleared order from its opening line and its lens lines. Returns
// why the order must be refused (no lens line; a lens line cut short, of
// another record, without side, or with a sign or number column holding
// something else); empty when every line was read.
std::string readMdm5Order(order::Order_Header& order, const std::vector<std::string>& lines,
                          const std::string& opening);
void readMdm5Side(order::Order_Side& side, const std::string& line);

// write_MDM5 and read_MDM5 of Order_Header and Order_Side by name.
void registerMdm5Methods();

}  // namespace orv::formats::mdm5
