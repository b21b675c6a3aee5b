// The frame picture under the list and the strip of alternate-shape tiles:
// their construction in the edition's design, the picture of the shown
// frame, and the alternate shapes its INFO text names.
#include <QBuffer>
#include <QImageReader>
#include <QPixmap>
#include <algorithm>

#include "config/Settings.h"
#include "config/SplitText.h"
#include "data/RecordObject.h"
#include "data/dbf/DBF_Table.h"
#include "order/Order_Header.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/records/FrameCls.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "tables/DbfTables.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/ScreenSpace.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "ui/controls/XG_DesignThumbnail.h"
#include "ui/drawing/Graphic.h"
#include "windows/shape/Frame.h"
#include "windows/shape/FrameShapes.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {

namespace {

using platform::Array;
using platform::Value;

// Two rows of four tiles, created once in makeTiles. Alternates beyond the eighth get no tile.
constexpr int kTiles = 8;
// The width of the extended frame number in index order 3.
constexpr int kFrameNoXWidth = 20;

// Flattens each hole into seven numbers in a fixed order: start x and y, end x and y, diameter,
// depth, thickness. DrawAllDrillHoles receives them by position, so the order must not change.
std::vector<std::vector<double>> drawn(const orv::shape::geometry::DrillList& holes) {
  std::vector<std::vector<double>> out;
  for (const orv::shape::geometry::DrillHole& h : holes)
    out.push_back({h.startX, h.startY, h.endX, h.endY, h.diameter, h.depth, h.thickness});
  return out;
}

// Counts fields from 1. Anything that is not an array, lies out of range or is no text gives an
// empty text, so callers can compare the result without checks.
std::string fieldOf(const Value& row, std::size_t k) {
  if (!row.isArray() || !row.array() || k < 1 || k > row.array()->size()) return {};
  const Value& v = (*row.array())[k - 1];
  return v.isText() ? v.text() : std::string();
}

// The catalogue record of an extended frame number of the supplier: the
// exact key of index order 3 in the DBF catalogue, else the record reader.
bool readAlternate(orv::shape::records::FrameCls& into, const std::string& supplier,
                   const std::string& number) {
  if (!into.dbfStorage()) return into.read_Frame(supplier, platform::allTrim(number), true);
  // Drops the record of the former call, so that an early return cannot leave another frame's data
  // behind in a reused reader.
  into.clear();
  data::DBF_Table* table = tables::dbfTable("PRODFRAME");
  if (!table || !table->aStruc) return false;
  // The supplier goes in as it stands, while the number is trimmed and then filled with blanks to
  // 20 characters to match the index.
  into.oFrameRec = table->fetchRecord(
      data::RecordValue(supplier + platform::padR(platform::allTrim(number), kFrameNoXWidth)),
      data::DbfOrder(3));
  // Lets the caller tell a failed read from a frame that is not there: both return false, but only
  // the failure leaves a text in cError.
  into.cError = table->cWalkError;
  return into.oFrameRec != nullptr;
}

}  // namespace

// ---- widget-free pieces -------------------------------------------------------------

std::string frameField(const orv::shape::records::FrameCls& frame, std::string_view name) {
  // No record, an unknown field and a value that is no text all give an empty text, so a caller
  // cannot tell these cases apart.
  if (!frame.oFrameRec || !frame.oFrameRec->has(name)) return {};
  const data::RecordValue& v = frame.oFrameRec->get(name);
  return v.isText() ? v.text() : std::string();
}

// Accepts a number stored as text as well and takes its leading number. A missing record or field
// gives 0.
double frameNumberField(const orv::shape::records::FrameCls& frame, std::string_view name) {
  if (!frame.oFrameRec || !frame.oFrameRec->has(name)) return 0;
  const data::RecordValue& v = frame.oFrameRec->get(name);
  return v.isNumber() ? v.number() : platform::leadingNumber(v.isText() ? v.text() : std::string());
}

// Model "A12", form "52" and a NomDBL of 18 give "A12   52 - 18".
std::string shapeCaption(const orv::shape::records::FrameCls& frame) {
  return platform::allTrim(frameField(frame, "ModelCode")) + "   " +
         platform::allTrim(frameField(frame, "FormCode")) + " - " +
         platform::numberToText(frameNumberField(frame, "NomDBL"), 2, 0);
}

// Draws the right side of the frame's outline and reports whether there was one. Used for the
// large view and for the tiles, with the Graphic and converter supplied by the caller.
bool drawFrameShape(ui::drawing::Graphic& graphic, orv::shape::tracer::VQ_TracerConvert& converter,
                    const orv::shape::records::FrameCls& frame, bool holes) {
  Array right, left;
  const std::string form = frameField(frame, "Form");
  // An empty Form or a text the converter refuses leaves both point lists empty. The drawing below
  // still runs, so the former frame's shape is replaced and does not stay on view.
  if (!form.empty() &&
      converter.SetTracerString(Value(form), platform::allTrim(frameField(frame, "TrcType"))))
    converter.Convert("ARR", "0", 360, right, left);
  graphic.SetShape(Value::newArray(right), "R");
  graphic.clear("B");
  graphic.DrawShape();
  graphic.DrawDetail(Value());
  const std::string drill = platform::allTrim(frameField(frame, "Drill"));
  // Holes are decoded only when they are asked for; the small tiles pass false and show the bare
  // outline.
  if (holes && !drill.empty()) {
    const orv::shape::geometry::DecodedDrill decoded =
        orv::shape::geometry::DECODEDRILLHOLE(drill, "R", "VCA");
    if (!decoded.list.empty()) graphic.DrawAllDrillHoles(drawn(decoded.list));
  }
  // The result speaks of the outline alone; holes that could not be decoded do not make it false.
  return !right.empty();
}

// A line "FORM;4711;A12;52-18" becomes the fields FORM, 4711, A12 and 52-18: mark, frame number,
// model and size text. The mark must stand at the very start of the line; other lines of the INFO
// text are passed over.
std::vector<AlternateLine> alternateLines(std::string_view info) {
  std::vector<AlternateLine> lines;
  for (const std::string& line : config::SPLITTEXT(info, "\r\n")) {
    if (line.compare(0, 5, "FORM;") != 0) continue;
    // A short line is padded; fields past the fourth are not read.
    const std::vector<std::string> f = config::SPLITTEXT(line, ";", true, 4);
    lines.push_back({f[0], f[1], f[2], f[3]});
  }
  return lines;
}

// Gives a null image for each kind of failure, so the caller needs a single test. The text's
// length is limited before any memory is spent on decoding it.
QImage framePicture(std::string_view base64) {
  if (base64.empty() || base64.size() > kPictureMaxText) return {};
  QByteArray text;
  text.reserve(static_cast<int>(base64.size()));
  // Line breaks of wrapped Base64 are allowed; anything else outside the
  // alphabet rejects the picture.
  for (const char c : base64)
    if (c != '\r' && c != '\n' && c != ' ' && c != '\t') text.append(c);
  const QByteArray::FromBase64Result decoded =
      QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.isEmpty()) return {};
  QByteArray bytes = decoded.decoded;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // The size is asked for before the pixels are decoded, so an oversized picture is turned away
  // without allocating its bitmap. A picture whose size the reader cannot tell in advance is
  // rejected as well.
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > kPictureMaxSide || size.height() > kPictureMaxSide) return {};
  QImage image;
  if (!reader.read(&image) || image.width() == 0) return {};
  return image;
}

// ---- construction -------------------------------------------------------------------

void Frame::makePictureArea() {
  // The list gives up its top 156 pixels to the picture and still ends at 540, as 156 + 384 = 540.
  ui::place(Browser, {144, 156}, {444, 384});
  oPicFrame = ui::make<QLabel>(this, "oPicFrame", {144, 0}, {444, 156});
  ui::setBackground(oPicFrame, 0);
  oPicFrame->show();
  oPicStat = ui::make<QLabel>(oPicFrame, "oPicStat", {22, 1}, {385, 154});
  // Drawn at the corner in its own size; what exceeds the area is cut off.
  oPicStat->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  // Serves as a mark here: an empty value while no picture is shown, true while one is.
  oPicBM = Value();
  // Lies over the picture area and is shown in place of the picture; showPicture makes sure only
  // one of the two is visible.
  oPicError = ui::make<QLabel>(oPicFrame, "oPicError", {2, 60}, {440, 40});
  oPicError->setAlignment(Qt::AlignCenter);
  oPicError->setFont(ui::fontFromCompoundName("14.Arial Fett"));
  ui::setForeground(oPicError, 10);
  oPicError->hide();
}

// Builds the tiles once, hidden and with no shape in them; showAlternateForm fills and shows them.
// The tile and graphic lists are index-parallel, tile i belonging to entry i - 1.
void Frame::makeTiles() {
  aFramStat.clear();
  aGraphic.clear();
  aTileSpaces.clear();
  ui::setBackground(FormBrow, 0);
  FormBrow->hide();
  cFormenAuswahl->hide();
  // The first row is the lower one: tiles 1 to 4 stand at y 105, tiles 5 to 8 at y 10. A step of
  // 79 for a width of 77 leaves 2 pixels between neighbours, so x runs 1, 80, 159, 238.
  int x = 1, y = 105;
  for (int i = 1; i <= kTiles; ++i) {
    if (i == 5) {
      x = 1;
      y -= 95;
    }
    auto* tile = new ui::XG_DesignThumbnail(FormBrow, {x, y}, {77, 88});
    tile->setObjectName(QString("oFramStat%1").arg(i));
    // A single and a double click end in the same action, since createCodeBlock answers INFO and
    // LOAD alike with markFrame.
    tile->setCodeBlock("lbClick", createCodeBlock("INFO", i));
    tile->setCodeBlock("lbDblClick", createCodeBlock("LOAD", i));
    x += 79;
    aFramStat.push_back(tile);
    auto space = std::make_shared<ui::ScreenSpace>(tile);
    auto g = std::make_unique<ui::drawing::Graphic>();
    g->oPS = space;
    g->useShapeColours();
    g->lFill = true;
    g->cSide = "R";
    g->aSize = {77, 88};
    // The middle of the 77 by 88 tile; it has to follow when the tile's size changes.
    g->aCenter = ui::PagePoint{38.5, 44.0};
    g->nScale = 1.1;
    g->create();
    aTileSpaces.push_back(std::move(space));
    aGraphic.push_back(std::move(g));
    tile->hide();
  }
  nFramStat = 4;
}

// The blocks keep this and the tile number, not pointers to a tile or graphic, and look the
// graphic up when they run. An unknown kind gives an empty function.
std::function<void()> Frame::createCodeBlock(const std::string& kind, int tile) {
  if (kind == "PAINT")
    return [this, tile] {
      // The range is checked at paint time, because makeTiles empties and refills aGraphic.
      if (tile >= 1 && tile <= static_cast<int>(aGraphic.size())) aGraphic[tile - 1]->repaint();
    };
  if (kind == "LOAD" || kind == "INFO") return [this, tile] { markFrame(tile); };
  return {};
}

// ---- the picture ------------------------------------------------------------------------

void Frame::showPicture() {
  // Without the picture area, which is made only when lShowPicture is set, there is nothing to do.
  if (!oPicStat || !oPicError) return;
  const auto instead = [this](const std::string& text) {
    oPicStat->clear();
    oPicStat->hide();
    oPicBM = Value();
    ui::setCaption(oPicError, text);
    oPicError->show();
  };
  // An order for replacement lenses shows this notice even if the frame has a picture.
  if (editionWith().ordersReplacementLenses() && replacementChosen()) return instead("Ersatzglasbestellung");
  const QImage picture = framePicture(frameField(*oFrame, "Picture"));
  // Missing, too large and undecodable pictures look the same to the user. Editions with
  // quietWithoutPicture get an empty label instead of the notice.
  if (picture.isNull())
    return instead(framePageDesign(progType).quietWithoutPicture ? "" : "Kein Bild vorhanden");
  oPicStat->setPixmap(QPixmap::fromImage(picture));
  oPicBM = Value(true);
  oPicError->hide();
  oPicStat->show();
}

// ---- the alternate shapes -----------------------------------------------------------------

int Frame::alternateRow(const std::string& shapeId) const {
  // Compares trimmed frame numbers and returns the row counted from 1, with 0 for not found. That
  // matches the tile numbers, so the result can go straight to markFrame.
  const std::string wanted = platform::allTrim(shapeId);
  for (std::size_t i = 0; i < aAddForm.size(); ++i)
    if (platform::allTrim(fieldOf(aAddForm[i], 2)) == wanted) return static_cast<int>(i) + 1;
  return 0;
}

// Rebuilds the strip for the frame in oFrame: reads the alternates its INFO text names, adds the
// frame itself, draws them if the set has changed, then marks and loads the current one.
void Frame::showAlternateForm() {
  const auto hideTiles = [this] {
    for (ui::XG_DesignThumbnail* tile : aFramStat) {
      tile->hide();
      ui::onPaint(tile, {});
    }
  };
  // Clearing aAddForm belongs to hiding the tiles. If it kept its rows, the next frame with the
  // same alternates would count as unchanged and its tiles would stay hidden.
  const auto noChoice = [&] {
    hideTiles();
    cFormenAuswahl->hide();
    FormBrow->hide();
    aAddForm.clear();
    cFormFrameOf.clear();
  };
  if (oFrame->cInfo.find("FORM;") == std::string::npos ||
      (editionWith().ordersReplacementLenses() && replacementChosen()))
    return noChoice();
  const auto rowOf = [](const AlternateLine& line) {
    return Value::newArray({Value(line[0]), Value(line[1]), Value(line[2]), Value(line[3])});
  };
  Array rows;
  auto probe = orv::shape::records::FrameCls::create();
  for (const AlternateLine& line : alternateLines(oFrame->cInfo)) {
    // An alternate that is not in the catalogue is left out quietly, while a read error gives up
    // the whole choice and tells the user.
    if (readAlternate(*probe, oFrame->cSupplier, line[1])) {
      rows.push_back(rowOf(line));
    } else if (!probe->cError.empty()) {
      // Some of the alternates are no choice of them.
      noChoice();
      ui::VQ_MSGBOX(probe->cError);
      return;
    }
  }
  // The frame itself joins the choice, so that the user can return to it from an alternate. With
  // no readable alternate there is nothing to choose and the list stays empty.
  if (!rows.empty())
    rows.push_back(rowOf({"FORM", platform::allTrim(frameField(*oFrame, "FrameNoX")),
                          platform::allTrim(frameField(*oFrame, "ModelCode")),
                          platform::allTrim(frameField(*oFrame, "FormCode")) + "-" +
                              platform::numberToText(frameNumberField(*oFrame, "NomDBL"), 2, 0)}));
  // Ordered by frame number as text, which gives related frames the same order whichever of them
  // is current. The comparison below relies on this.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Value& a, const Value& b) { return fieldOf(a, 2) < fieldOf(b, 2); });
  // Compares the frame numbers only. Moving between frames that name each other then keeps the
  // tiles as drawn and just changes the mark.
  bool same = rows.size() == aAddForm.size();
  for (std::size_t i = 0; same && i < rows.size(); ++i) same = fieldOf(rows[i], 2) == fieldOf(aAddForm[i], 2);
  if (!same) {
    aAddForm = rows;
    for (int i = 1; i <= static_cast<int>(aFramStat.size()); ++i) {
      ui::XG_DesignThumbnail* tile = aFramStat[static_cast<std::size_t>(i) - 1];
      if (i > static_cast<int>(aAddForm.size())) {
        tile->hide();
        ui::onPaint(tile, {});
        continue;
      }
      const Value& row = aAddForm[static_cast<std::size_t>(i) - 1];
      // The probe holds one record at a time and by now that of the last line read, so each tile's
      // frame is read again before drawing.
      readAlternate(*probe, oFrame->cSupplier, fieldOf(row, 2));
      drawFrameShape(*aGraphic[static_cast<std::size_t>(i) - 1], *oTracerConvert, *probe, false);
      if (tile->oText) tile->oText->setText(QString::fromStdString(fieldOf(row, 3) + "  " + fieldOf(row, 4)));
      // Set after the shape is drawn into the tile's graphic; from then on a paint of the tile
      // repeats that graphic.
      ui::onPaint(tile, createCodeBlock("PAINT", i));
      tile->show();
      tile->update();
    }
  }
  if (aAddForm.empty()) {
    cFormFrameOf.clear();
    FormBrow->hide();
    cFormenAuswahl->hide();
    return;
  }
  int mark = 0;
  // The shape saved in the order wins once, when lLoadAdd is set. The flag is dropped right after,
  // so later moves through the list mark the frame's own shape.
  if (lLoadAdd && oOrderDlg && oOrderDlg->orderTree() &&
      !platform::allTrim(oOrderDlg->orderTree()->cShapeId).empty())
    mark = alternateRow(oOrderDlg->orderTree()->cShapeId);
  else
    mark = alternateRow(frameField(*oFrame, "FrameNoX"));
  lLoadAdd = false;
  // The list can be longer than the strip, so the loop stops at whichever ends first.
  const int shown = std::min(static_cast<int>(aAddForm.size()), static_cast<int>(aFramStat.size()));
  for (int i = 1; i <= shown; ++i) aFramStat[static_cast<std::size_t>(i) - 1]->setMarked(i == mark);
  // Also loads the marked shape into the large view. A mark past the last tile still loads its
  // shape, as markFrame checks against the list and not the strip.
  if (mark > 0) markFrame(mark);
  if (editionWith().offersShapeChoice()) {
    cFormenAuswahl->show();
    FormBrow->show();
  }
}

// Makes an alternate the current shape: marks its tile, reads its record and draws it large.
// Returns true once the record was read, even if it has no outline; lShapeShown tells that.
bool Frame::markFrame(int tile) {
  for (int i = 1; i <= static_cast<int>(aFramStat.size()); ++i)
    aFramStat[static_cast<std::size_t>(i) - 1]->setMarked(i == tile);
  // Emptied before anything can fail, so a bad tile number or a failed read leaves no earlier
  // alternate standing as the choice for this frame.
  cFormFrameOf.clear();
  if (tile < 1 || tile > static_cast<int>(aAddForm.size())) return false;
  const std::string number = platform::allTrim(fieldOf(aAddForm[static_cast<std::size_t>(tile) - 1], 2));
  if (!oFormFrame->read_Frame(oFrame->cSupplier, number, true)) {
    // A frame that is simply not found stays without a message; just a read error is shown.
    if (!oFormFrame->cError.empty()) ui::VQ_MSGBOX(oFormFrame->cError);
    return false;
  }
  // Taken and saved only as the alternate of the frame it was read for.
  cFormFrameOf = oFrame->cSupplier + oFrame->cFrameNo;
  lShapeShown = drawFrameShape(*oGraphic, *oTracerConvert, *oFormFrame);
  Form->update();
  return true;
}

}  // namespace orv::windows::shape
