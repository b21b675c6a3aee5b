#pragma once
// The internal comment of an order: a small modal window with a multi-line
// field, a dated stamp with the user's name and a print marker to insert at
// the cursor. With an order given, a saved text is written into the stored
// order (only its internal remark, in the storage DATAACCESS names).
#include <memory>
#include <string>

#include "app/menu/_EDITCOMMENT.h"

namespace orv::order {
class Order_Header;
}
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::app {

class EditComment : public _EDITCOMMENT {
 public:
  EditComment(QWidget* owner, ui::Pos pos, ui::Size size) : _EDITCOMMENT(owner, pos, size) {}

  // The field's text with CR LF line ends, and back.
  std::string text() const;
  void setText(const std::string& text);
  // Inserts at the cursor (on a new line unless at the start) and puts the
  // cursor behind the insert.
  void insertAtCursor(const std::string& insert);

  ui::VQ_Controlbar* bar() const { return oBar; }
  ui::XG_DesignMLE* field() const { return oComment; }
  QLabel* heading() const { return oHeading; }
};

// The stamp: date, two blanks, hh:mm, two blanks, the user name, CR LF.
std::string commentStamp(const std::string& userName);
inline constexpr const char* kPrintMarker = "#PRINT#\r\n";

// The text that the user saved, else the text the window started with.
// owner gets the focus back when no order is given.
std::string EDITCOMMENT(const std::shared_ptr<order::Order_Header>& order, const std::string& text,
                        QWidget* owner, const std::string& heading, bool editable);

// Writes only the internal remark of the stored order of that number; false
// (with a message) when the order is not found or the write fails.
bool saveInternalRemark(const order::Order_Header& order, const std::string& remark);

void registerEditComment(platform::FunctionRegistry& r);

}  // namespace orv::app
