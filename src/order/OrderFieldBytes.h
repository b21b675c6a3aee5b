#pragma once
// The bytes an order's text fields keep: what a file brings into an order
// must come back from the tables, the order list and the result lines as
// it came, so every import holds the texts it read to this one rule.
#include <string>

namespace orv::order {

class Order_Header;

// Why the order cannot keep a text as its reader filled it: a byte below
// blank or DEL in a text of the order, its sides, shape or individual
// parameters (walked by member name) or in an entry of their memos, where
// the remarks, a side's remark groups and the drill texts keep CR and LF
// as their line ends. Names the field and the byte;
// empty when every text can be kept. The separators of a file's format are
// gone before the texts reach the order, so they never count.
std::string unkeptByte(const Order_Header& order);

}  // namespace orv::order
