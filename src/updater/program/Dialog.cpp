#include "Dialog.h"

#include <QCloseEvent>
#include <QDebug>
#include <utility>

namespace orv::updater {

Dialog::Dialog(QWidget* parent) : QDialog(parent), ui(new Form) {
  resize(400, 300);
  setSizeGripEnabled(false);
  ui->label_MainText = new QLabel(this);
  ui->label_MainText->setObjectName("label_MainText");
  ui->label_MainText->setGeometry(30, 20, 331, 201);
  ui->label_MainText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ui->label_MainText->setWordWrap(false);
  setWindowTitle("Dialog");
  ui->label_MainText->setText("TextLabel");
  QMetaObject::connectSlotsByName(this);
}

Dialog::~Dialog() { delete ui; }

void Dialog::setup() {
  qDebug() << "Setup w";
  setWindowTitle("Nivora - Installing Update");
  ui->label_MainText->setText("Starting Update");
}

void Dialog::updateText(QString text) {
  qDebug() << "update w";
  text_ = std::move(text);
  ui->label_MainText->setText(closeWanted_ ? text_ + "\r\nClosing when the update has ended." : text_);
  update();
}

void Dialog::workerEnded() {
  workerRunning_ = false;
  if (closeWanted_) close();
}

void Dialog::closeEvent(QCloseEvent* event) {
  if (workerRunning_) {
    closeWanted_ = true;
    ui->label_MainText->setText(text_ + "\r\nClosing when the update has ended.");
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace orv::updater
