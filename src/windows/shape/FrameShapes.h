#pragma once
// Widget-free pieces of the frame page's drawing: a catalogue record's shape
// into a drawing object, the alternate-shape lines of a frame's INFO text
// and the frame picture decoded from its catalogue text.
#include <QImage>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orv::shape::records {
class FrameCls;
}
namespace orv::shape::tracer {
class VQ_TracerConvert;
}
namespace orv::ui::drawing {
class Graphic;
}

namespace orv::windows::shape {

// A field of the frame's catalogue record as text or number; empty or 0
// without a record or the field.
std::string frameField(const orv::shape::records::FrameCls& frame, std::string_view name);
double frameNumberField(const orv::shape::records::FrameCls& frame, std::string_view name);
// The shape caption of a record: model, three blanks, form code, " - " and
// the nominal DBL right-aligned in two.
std::string shapeCaption(const orv::shape::records::FrameCls& frame);

// The record's right shape with the design details and, with `holes`, its
// drill holes, the drawing cleared first; false when the record has no
// shape the converter reads (the drawing is then empty).
bool drawFrameShape(ui::drawing::Graphic& graphic, orv::shape::tracer::VQ_TracerConvert& converter,
                    const orv::shape::records::FrameCls& frame, bool holes = true);

// The lines of an INFO text that begin with "FORM;", split at ";" into
// {"FORM", extended frame number, caption, caption}; missing fields are empty.
using AlternateLine = std::array<std::string, 4>;
std::vector<AlternateLine> alternateLines(std::string_view info);

// The largest picture the page decodes: catalogue text is not trusted.
constexpr int kPictureMaxSide = 4096;
constexpr std::size_t kPictureMaxText = 16u << 20;
// The picture of strict Base64 text; a null image for text that is not
// Base64, bytes that are no image, or an image above the limits.
QImage framePicture(std::string_view base64);

}  // namespace orv::windows::shape
