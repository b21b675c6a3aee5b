#pragma once
// The box-shape window the shape page opens to generate a shape. It is made
// on a VCA record of both sides, shown application-modal; its OK writes the
// labels HBOX, VBOX and FED of both sides, and OK, Cancel and its close box
// close it. The shape tools install the maker; without one no shape is
// generated.
#include <QWidget>
#include <functional>

namespace orv::formats::vca {
class VCA_Header;
}

namespace orv::windows::shape {

using BoxShapeWindowMaker = std::function<QWidget*(formats::vca::VCA_Header& record, QWidget* owner)>;
BoxShapeWindowMaker& boxShapeWindowMaker();

}  // namespace orv::windows::shape
