/*
 * Runs a document on an installed printer or into a PDF file through Qt. forDevice chooses the
 * target, startDoc opens the output and the painter, newPage adds pages, and endDoc finishes the
 * painter before it closes the file. A set painter_ is the mark of an open document. Lengths are
 * tenths of a millimetre counted from the lower left paper corner; failed steps return false and
 * leave code and text in nError and cError.
 */
#include "print/Printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Clock.h"
#include "platform/MessageSink.h"
#include "platform/NoCase.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/WritableFolder.h"
#include "ui/PrinterList.h"
#include "ui/Text.h"

namespace orv::print {
namespace {

constexpr double kPdfBorderMm = 5;
constexpr int kPdfResolution = 1200;

bool startsWithPdf(std::string_view name) {
  return name.size() >= kPdfPrefix.size() &&
         platform::equalsNoCase(name.substr(0, kPdfPrefix.size()), kPdfPrefix);
}

}  // namespace

// An open document is finished here, while the QPrinter that its painter draws on still exists.
Printer::~Printer() { destroy(); }

// A name with the PDF prefix is served before the printers are listed, so it works with none
// installed. Otherwise null means that there is no printer; an unknown name falls back to the
// default one with a log line, an empty name without one.
std::unique_ptr<Printer> Printer::forDevice(std::string_view deviceName) {
  if (startsWithPdf(deviceName)) return pdfFile(deviceName.substr(kPdfPrefix.size()));
  const ui::PrinterList list = ui::installedPrinters();
  if (list.names.empty()) return nullptr;
  // Device names, like the print system's queue names, ignore letter case.
  const auto found = std::find_if(list.names.begin(), list.names.end(), [&](const std::string& n) {
    return platform::equalsNoCase(n, deviceName);
  });
  const std::string chosen = found != list.names.end() ? *found : list.defaultName;
  if (found == list.names.end() && !deviceName.empty())
    platform::runtimeLog("Printer \"" + std::string(deviceName) + "\" is not installed; printing on \"" +
                         chosen + "\"");
  if (chosen == ui::kPdfFilePrinter) {
    // The file gets its name only in startDoc, from the document name; ofFolder_ asks for that.
    std::unique_ptr<Printer> p = pdfFile({});
    p->devName_ = chosen;
    p->ofFolder_ = true;
    return p;
  }
  std::unique_ptr<Printer> p(new Printer);
  p->printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  p->printer_->setPrinterName(ui::toQString(chosen));
  p->printer_->setFullPage(true);
  p->printer_->setColorMode(QPrinter::Color);
  p->devName_ = chosen;
  return p;
}

// An empty name is accepted here, but startDoc refuses it unless ofFolder_ supplies a file first.
std::unique_ptr<Printer> Printer::pdfFile(std::string_view fileName) {
  std::unique_ptr<Printer> p(new Printer);
  p->pdf_ = true;
  p->devName_ = std::string(kPdfPrefix) + std::string(fileName);
  p->file_ = fileName.empty() ? std::string() : platform::hostPath(fileName).string();
  p->printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  p->printer_->setOutputFormat(QPrinter::PdfFormat);
  p->printer_->setResolution(kPdfResolution);
  p->printer_->setPageSize(QPageSize(QPageSize::A4));
  p->printer_->setPageOrientation(QPageLayout::Portrait);
  p->printer_->setPageMargins(QMarginsF(kPdfBorderMm, kPdfBorderMm, kPdfBorderMm, kPdfBorderMm),
                              QPageLayout::Millimeter);
  p->printer_->setFullPage(true);
  // Qt's default turns pictures grey.
  p->printer_->setColorMode(QPrinter::Color);
  return p;
}

// Returns width, height, left, bottom, right and top, the last four as positions of the printable
// edges. A4 with borders of 5 mm gives 2100, 2970, 50, 50, 2050, 2920.
std::vector<double> Printer::paperSize() const {
  const QPageLayout layout = printer_->pageLayout();
  const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
  const QMarginsF m = layout.margins(QPageLayout::Millimeter);
  auto units = [](double mm) { return std::round(mm * 10); };
  const double w = units(paper.width());
  const double h = units(paper.height());
  return {w, h, units(m.left()), units(m.bottom()), w - units(m.right()), h - units(m.top())};
}

// Turns the heights over: on that A4 sheet the top edge 2920 becomes 50 units from the top and the
// bottom edge 50 becomes 2920, each times dotsPerUnit.
QRectF Printer::printableArea() const {
  const std::vector<double> s = paperSize();
  const double d = dotsPerUnit();
  // Painter coordinates run from the paper's top-left corner, y downwards.
  return QRectF(QPointF(s[2] * d, (s[1] - s[5]) * d), QPointF(s[4] * d, (s[1] - s[3]) * d));
}

// An inch is 254 units, so 1200 dots per inch make about 4.72 dots per unit.
double Printer::dotsPerUnit() const { return printer_->resolution() / 254.0; }

// Returns false so that a caller can record the error and leave in one statement.
bool Printer::fail(int code, std::string text) {
  nError = code;
  cError = std::move(text);
  return false;
}

bool Printer::startDoc(std::string_view documentName) {
  if (painter_) return fail(1, "a document is already open");
  nError = 0;
  cError.clear();
  // Has to run before the PDF branch, which needs the file_ set here.
  if (ofFolder_ && !startFileOfFolder(documentName)) return false;
  if (pdf_) {
    if (file_.empty()) return fail(2, "no PDF file named");
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(file_).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
      return fail(2, "the folder of the PDF file does not exist");
    // Opened here, where a link at the name is refused; the printer writes
    // through the open file, whatever is put at the name meanwhile.
    const platform::PlainOpen opened = platform::openPlainFile(file_, O_WRONLY | O_CREAT | O_TRUNC);
    if (!opened.ok()) return fail(3, "the PDF file cannot be written");
    // The descriptor must stay open until the painter has ended, because the printer's output name
    // refers to it.
    output_ = opened.fd;
    printer_->setOutputFileName(QString::fromStdString(platform::heldFileName(output_)));
  }
  printer_->setDocName(ui::toQString(documentName));
  // Kept local until begin succeeds, so that a failed start does not look like an open document.
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(printer_.get())) {
    closeOutput();
    return fail(3, pdf_ ? "the PDF file cannot be written" : "the printer cannot be opened");
  }
  painter_ = std::move(painter);
  return true;
}

// For the second and later pages; the first is there once startDoc has succeeded.
bool Printer::newPage() {
  if (!painter_) return fail(4, "no document is open");
  if (!printer_->newPage()) return fail(5, "no new page");
  return true;
}

// painter_ is released even when finishing fails, so a new document can be started afterwards. The
// message naming the file appears only after success, and only for the folder printer.
bool Printer::endDoc() {
  if (!painter_) return fail(4, "no document is open");
  const bool ended = painter_->end();
  painter_.reset();
  closeOutput();
  if (!ended) return fail(6, "the document could not be finished");
  if (ofFolder_)
    platform::showMessage(config::text(12406, {platform::programText(file_)}), {},
                          platform::MessageIcon::Asterisk);
  return true;
}

// The document's file in the print folder: its name, the date and time, and
// a number when that file is there already. A folder that cannot be written
// is named to the user; nothing is printed then.
bool Printer::startFileOfFolder(std::string_view documentName) {
  std::string folder = config::lensSettings().text("PATH", "PRINT", "", config::Read::Trim);
  if (folder.empty()) folder = "PRINT\\";
  const platform::WritableFolder target = platform::writableFolder(folder);
  if (!target.ok()) {
    const std::string why = config::text(
        12402, {platform::programText(target.folder), config::folderProblemText(target.code, target.error)});
    platform::showMessage(why, "ERROR", platform::MessageIcon::Hand);
    return fail(2, why);
  }
  // Letters of the code page beyond ASCII (umlauts) stay: none of them
  // separates folders, and the disk gets them in its own spelling.
  std::string base;
  // The cast is needed because isalnum is undefined for negative char values. Other characters are
  // dropped, so "A 12/7" becomes "A127".
  for (const char c : documentName)
    if (std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80 || c == '-' ||
        c == '_')
      base += c;
  if (base.empty()) base = "Print";
  const std::string stamp =
      platform::todayDtos() + "-" + platform::strTran(platform::currentTimeText(), ":", "");
  std::filesystem::path file = target.folder / platform::hostName(base + "-" + stamp + ".pdf");
  std::error_code ec;
  // The first file has no number, the next ones end in -2, -3 and so on. With the error code,
  // exists reports a failure as false instead of throwing, which ends the loop.
  for (int n = 2; std::filesystem::exists(file, ec); ++n)
    file = target.folder / platform::hostName(base + "-" + stamp + "-" + std::to_string(n) + ".pdf");
  file_ = file.string();
  return true;
}

void Printer::destroy() {
  if (painter_) endDoc();
  closeOutput();
}

// Setting -1 makes a second call harmless; the old number could by then belong to another open
// file.
void Printer::closeOutput() {
  if (output_ >= 0) ::close(output_);
  output_ = -1;
}

const platform::ClassInfo& PrintDevice::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<PrintDevice>("Printer")
          .property("paperSize",
                    [](const PrintDevice& p) {
                      const auto s = p.paperSize();
                      return platform::Value::newArray(platform::Array(s.begin(), s.end()));
                    })
          .build();
  return info;
}

// The drawing area is the printable part only: 2000 by 2870 units on A4 with borders of 5 mm.
std::unique_ptr<ui::PainterSpace> Printer::presentationSpace() {
  const std::vector<double> s = paperSize();
  return std::make_unique<ui::PainterSpace>(*this, s[4] - s[2], s[5] - s[3]);
}

}  // namespace orv::print
