#include "ui/dialogs/DataDlg.h"

#include "platform/Number.h"
#include "platform/Text.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/Resources.h"
#include "ui/WindowTools.h"

namespace orv::ui {
namespace {

constexpr Size kSize{340, 150};

}  // namespace

DataDlg::DataDlg(QWidget* owner) : _DataDlg(owner ? owner : mainWindow(), VQ_CENTERWINDOW(kSize), kSize) {
  setWindowIcon(icon(kIconProgram));
  setCaption(this, "");
  onClose(this, [this] { CloseForm(); });
  oMessage->Keyboard = [this](int key) {
    if (key == kKeyEnter) confirm();
  };
  oBttnOk->setCodeBlock([this] { confirm(); });
  oBttnCancel->setCodeBlock([this] {
    cText.clear();
    post(this, ev::Close);
  });
  setModal(this, true);
}

void DataDlg::confirm() {
  cText = oMessage->getData();
  if (checkData()) {
    post(this, ev::Close);
  } else {
    VQ_MSGBOX(cError, cErrTitle, this);
  }
}

bool DataDlg::checkData() const {
  if (!lCheck) return true;
  // Blanks, tabs and line ends count as empty.
  return cText.find_first_not_of(" \t\r\n") != std::string::npos;
}

void DataDlg::CloseForm() {
  setModal(this, false);
  hide();
  deleteLater();
}

void DataDlg::SetLayout(int layout) {
  if (layout != 1 && layout != 3) return;
  oBttnCancel->hide();
  oBttnCancel->disable();
  oBttnOk->setPos({113, 12});
  if (layout == 3) oMessage->unReadable(true);
}

std::variant<std::string, double> DataDlg::getData(const std::string& message, const std::string& type,
                                                   bool check, const std::string& error,
                                                   const std::string& errorTitle) {
  if (!platform::allTrim(message).empty()) setCaption(cMessage, message);
  lCheck = check;
  cError = error;
  cErrTitle = errorTitle;
  show();
  oMessage->setFocus();
  // The loop ends only on a close aimed at this dialog (a close of another
  // window is that window's); the value is the one the dialog held then.
  std::string result;
  onClose(this, [this, &result] {
    result = cText;
    CloseForm();
  });
  runModalLoop(this);
  if (type == "N") {
    std::string text = result;
    for (char& c : text)
      if (c == ',') c = '.';
    return platform::leadingNumber(text);
  }
  return result;
}

}  // namespace orv::ui
