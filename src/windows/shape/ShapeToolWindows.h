#pragma once
// Other windows in place of the shape tools' own (FormGen, FormMod) that
// the shape page opens; without a maker the page opens the shape tools.
// Each window is shown application-modal and closes itself on its OK, save
// or cancel button and on its close box; the page waits until it closes or
// is destroyed.
#include <QWidget>
#include <functional>

namespace orv::formats::vca {
class VCA_Header;
}

namespace orv::windows::shape {

class ShapeOrderHost;

// The box-shape window, made on a VCA record of both sides: its OK writes
// the labels HBOX, VBOX and FED of both sides.
using BoxShapeWindowMaker = std::function<QWidget*(formats::vca::VCA_Header& record, QWidget* owner)>;
BoxShapeWindowMaker& boxShapeWindowMaker();

// The shape modification window on the order window's shape record: its
// save writes the modified tracer data, type and drill holes into it.
using ShapeModificationWindowMaker = std::function<QWidget*(ShapeOrderHost& order, QWidget* owner)>;
ShapeModificationWindowMaker& shapeModificationWindowMaker();

}  // namespace orv::windows::shape
