#pragma once
// The installer's only window: one label with the status text so far.
#include <QDialog>
#include <QLabel>

namespace orv::updater {

class Dialog : public QDialog {
  Q_OBJECT
 public:
  explicit Dialog(QWidget* parent = nullptr);
  ~Dialog() override;

  // While the update runs a close waits for its end, so files are never
  // left half replaced.
  void setWorkerRunning(bool running) { workerRunning_ = running; }
  // The status text shown so far.
  const QString& text() const { return text_; }

 public slots:
  void setup();
  void updateText(QString text);
  void workerEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Form {
    QLabel* label_MainText = nullptr;
  };
  Form* ui;
  QString text_;
  bool workerRunning_ = false;
  bool closeWanted_ = false;
};

}  // namespace orv::updater
