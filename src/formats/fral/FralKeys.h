#pragma once
// The FRAL key table as data: every key a lens side writes, in the order it
// writes them, with its value and condition; the header keys; and the keys
// only the reader knows. Layout: docs/formats/fral.md.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::order {
class Order_Header;
class Order_Side;
}  // namespace orv::order
namespace orv::shape::records {
class Form_Header;
class Form_Side;
}  // namespace orv::shape::records
namespace orv::individual {
class Individual_Side;
}

namespace orv::formats::fral {

inline constexpr std::string_view kRefraction = "Refraction", kLens = "Lens0", kCentering = "Centering0",
                                  kFrame = "Frame0", kOrder = "Order0";

// A side key is stored with the side letter in front ("RSphere"); a shared
// key under its name alone, the value of the side written last.
enum class KeyKind { Side, Shared };

struct FralKey {
  std::string_view section, name;
  KeyKind kind;
};
// The stored key name for a side ("R" or "L").
std::string keyName(const FralKey& key, std::string_view sideLetter);

// What the rows of one side read.
struct FralSideValues {
  const order::Order_Side& side;
  const order::Order_Header& order;
  const shape::records::Form_Header& form;
  const shape::records::Form_Side& formSide;
  const individual::Individual_Side& ind;
  std::string shapeText;  // the side's FRAL shape text, empty when the shape gives none
};

// Lens rows are written for an ordered side, shape rows when the order has
// a shape (ordered or not), individual rows always; each under its own
// condition on top.
enum class Block { Lens, Shape, Individual };

struct FralRow {
  FralKey key;
  Block block;
  // The value to write, nothing when the row's condition does not hold.
  std::function<std::optional<std::string>(const FralSideValues&)> value;
  // A shared key that an empty value does not overwrite once a side of the
  // same call filled it (the coating codes).
  bool keepFilled = false;
};

const std::vector<FralRow>& fralSideRows();
// "Comment" and "Commission".
const std::vector<FralKey>& fralHeaderKeys();
// Keys the reader takes that the writer never writes: "GlassName", the side
// forms of "FrameAng" and "FSW", the shared "CornDist".
const std::vector<FralKey>& fralReaderKeys();

// The number forms of the table: fixed w.d trimmed, fixed w as it stands.
// Never asterisks: a trimmed value too wide for w is written whole (its key
// holds it); one that is no file number, or a fixed w value too wide (it
// stands beside another), is refused (platform::FieldCheck).
std::string fixedTrimmed(double value, int width, int decimals);
std::string fixedField(double value, int width);

}  // namespace orv::formats::fral
