#pragma once
// A printer for the print code: a device of the installed list, or a PDF
// file. Measures in 0.1 mm; one document at a time, page by page.
//
// Device names (letter case aside): empty means the default printer; a name
// no installed printer bears falls back to the default with a log line; "PDF:<file>" prints into
// that PDF file (A4, 5 mm unprintable border), without any print system.
// The PDF file printer (ui::kPdfFilePrinter) writes each document into a new
// file of the print folder and tells the user where it is.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "print/PrintDevice.h"
#include "ui/PainterSpace.h"

class QPainter;
class QPrinter;

namespace orv::print {

inline constexpr std::string_view kPdfPrefix = "PDF:";

class Printer : public PrintDevice, public ui::PaintTarget {
 public:
  ~Printer() override;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Null when no printer is installed and the name is no PDF name.
  static std::unique_ptr<Printer> forDevice(std::string_view deviceName);
  static std::unique_ptr<Printer> pdfFile(std::string_view fileName);

  const std::string& devName() const { return devName_; }
  bool isPdf() const { return pdf_; }

  // {paper width, paper height, lower-left x, lower-left y, upper-right x,
  // upper-right y} in 0.1 mm; the last four bound the printable area.
  std::vector<double> paperSize() const override;

  // False (nError, cError set) when the device or file cannot be opened, a
  // document is already open, or no document is open for newPage and endDoc.
  bool startDoc(std::string_view documentName = {}) override;
  bool newPage() override;
  bool endDoc() override;
  // Ends an open document, so a file printed so far is complete.
  void destroy();
  bool isPrinting() const override { return painter_ != nullptr; }

  // A presentation space on the printable area, origin at its lower-left.
  std::unique_ptr<ui::PainterSpace> presentationSpace();
  std::shared_ptr<ui::PresentationSpace> openSpace() override { return presentationSpace(); }

  QPainter* painter() override { return painter_.get(); }
  QRectF printableArea() const override;
  double dotsPerUnit() const override;

  int nError = 0;
  std::string cError;

 private:
  Printer() = default;
  bool fail(int code, std::string text);

  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  bool startFileOfFolder(std::string_view documentName);
  void closeOutput();
  int output_ = -1;  // the PDF file, open while a document is printed
  std::string devName_;
  std::string file_;
  bool pdf_ = false;
  bool ofFolder_ = false;  // the PDF file printer: a new file in the print folder per document
};

}  // namespace orv::print
