/*
 * Shows a help entry from a language-dependent text file in a small pop-up over the entry page.
 * The file's text goes through infoEntry, which cuts out one entry and splits it into title and
 * body; infoPanelSize gives a first size, and showIndText builds the labels and corrects their
 * height once the body has wrapped. The call blocks in a modal loop while PopupWatch listens to
 * the whole application and posts the closing event. A missing language, file or key shows up as
 * empty text or no entry, and the pop-up is then skipped silently.
 */
#include "windows/individual/IndividualInfoText.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <algorithm>

#include "config/VQ_Language.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/ModalLoop.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "windows/individual/layouts/IndividualPage.h"

namespace orv::windows::individual {

namespace {

// The result has at least one line: an empty text gives one empty line, and a closing CR LF gives
// an empty last line. The views point into text, which must outlive them.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    const size_t end = text.find("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return lines;
    text.remove_prefix(end + 2);
  }
}

// An empty string stands for no language, an unusable language code and a failed read alike;
// infoEntry finds no key in it, so callers need no error handling.
std::string readInfoFile() {
  const std::string lang = pub().oLang ? pub().oLang->cLang : std::string();
  // The language code comes from the settings: only letters make a name.
  if (lang.empty() || !std::all_of(lang.begin(), lang.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      }))
    return {};
  const std::string name = "InfoText_" + lang + ".txt";
  if (!platform::isPlainFileName(name)) return {};
  return platform::readPlainFile(platform::hostPath(name)).bytes.value_or(std::string());
}

// Ends the pop-up on any click or key, and with the page's close.
class PopupWatch : public QObject {
 public:
  // The filter sits on the application, so a click or key aimed at any widget reaches it, not just
  // one on the pop-up.
  PopupWatch(QWidget* frame, QWidget* page) : frame_(frame), page_(page) { qApp->installEventFilter(this); }
  ~PopupWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* target, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::KeyPress:
        end();
        // The click or key is consumed, so closing the pop-up does not also press the button
        // underneath or type into a field.
        return true;
      case QEvent::Close:
        if (target == page_) end();
        return false;
      default:
        // The page's own close (its close box or a button) ends the pop-up
        // first; its loop then ends the window's.
        if (target == page_ && ui::isRuntimeEvent(e, ui::ev::Close)) end();
        return false;
    }
  }

 private:
  // The close is posted instead of deleting the frame here, because the frame's modal loop is
  // still running; showIndText deletes it afterwards. frame_ turns null if the frame dies earlier,
  // and page_ is only compared, never dereferenced.
  void end() {
    if (frame_) ui::post(frame_, ui::ev::Close);
  }
  QPointer<QWidget> frame_;
  QWidget* page_;
};

}  // namespace

std::optional<InfoEntry> infoEntry(std::string_view text, std::string_view key) {
  if (key.empty()) return std::nullopt;
  const size_t at = text.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  // Skips the key and the two characters of its line break. The min keeps the start inside the
  // text, as substr throws beyond the end. With key INFO1 in
  // "INFO1\r\nTitle\r\n\r\nText\r\nINFO2", the entry starts at Title, is cut before INFO2 and
  // loses its last line break: three lines, title "Title", body "Text".
  std::string_view entry = text.substr(std::min(text.size(), at + key.size() + 2));
  entry = entry.substr(0, entry.find("INFO"));
  if (entry.size() >= 2 && entry.substr(entry.size() - 2) == "\r\n") entry.remove_suffix(2);

  InfoEntry e;
  e.text = platform::ansiToOem(entry);
  // The lines are views into e.text, so e.text must stay unchanged until title and body have been
  // copied.
  const std::vector<std::string_view> lines = splitLines(e.text);
  e.lines = static_cast<int>(lines.size());
  e.title = std::string(lines.front());
  // The body follows the empty line after the title; a title without one
  // has an empty body.
  const size_t body = lines.size() > 1 && lines[1].empty() ? 2 : lines.size();
  for (size_t i = body; i < lines.size(); ++i) {
    if (i > body) e.body += "\r\n";
    e.body += lines[i];
  }
  return e;
}

ui::Size infoPanelSize(std::string_view entryText, const QFontMetrics& metrics) {
  const std::vector<std::string_view> lines = splitLines(entryText);
  int w = 10;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line = platform::allTrim(lines[i]);
    if (line.empty()) continue;
    // With a title 100 pixels wide and a longest body line of 130, the width is max(140, 150) =
    // 150. Blank lines add no width but still count for the height.
    w = std::max(w, metrics.horizontalAdvance(ui::toQString(line)) + (i == 0 ? 40 : 20));
  }
  return {w, 12 * static_cast<int>(lines.size()) + 34};
}

void showIndText(IndividualPage* page, std::string_view key, QWidget* anchor) {
  if (!page || !anchor) return;
  const std::optional<InfoEntry> entry = infoEntry(readInfoFile(), key);
  if (!entry) return;
  QWidget* area = anchor->parentWidget() ? anchor->parentWidget() : page->oWin;
  const ui::Pos at = ui::currentPos(anchor);
  const long fore = ui::shellColor("COLOR", "INFO_FOREGROUND");
  const long back = ui::shellColor("COLOR", "INFO_BACKGROUND");
  const ui::Size size = infoPanelSize(entry->text, QFontMetrics(page->font()));
  const int W = size.w, H = size.h;

  auto* frame = new QLabel(area);
  frame->setObjectName("InfoFrame");
  frame->hide();
  // Positions name the lower left corner with y growing upwards, so subtracting H hangs the frame
  // below the anchor. The 2 extra pixels around the panel at 1,1 leave a blue border.
  ui::place(frame, {at.x - W / 2 + 30, at.y - H}, {W + 2, H + 2});
  ui::setBackground(frame, ui::clr::Blue);
  auto* panel = new QLabel(frame);
  ui::place(panel, {1, 1}, {W, H});
  ui::setBackground(panel, back);
  auto* title = new QLabel(panel);
  title->setObjectName("InfoTitle");
  ui::place(title, {10, H - 24}, {W - 10, 20});
  title->setFont(pub().nPubCodePage > 0 ? ui::pubFont(ui::PubFont::Arial8Fett)
                                        : ui::fontFromCompoundName("8.Arial Fett"));
  ui::setCaption(title, entry->title);
  auto* body = new QLabel(panel);
  body->setObjectName("InfoBody");
  body->setWordWrap(true);
  body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ui::setCaption(body, entry->body);
  for (QLabel* l : {title, body}) {
    ui::setBackground(l, back);
    ui::setForeground(l, fore);
  }
  // The body takes the height its wrapped text needs; the pop-up keeps its
  // top edge and grows or shrinks downwards.
  const int bodyHeight = body->heightForWidth(W - 10);
  ui::place(body, {10, 5}, {W - 10, std::max(bodyHeight, 0)});
  // H - 34 is the height first reserved for the body. For three lines H is 70 and 36 is reserved;
  // a wrapped height of 60 gives d = 24, so the frame's lower edge drops by 24 and the title moves
  // up by 24 inside the panel. A negative bodyHeight means no usable height, and the first layout
  // stays.
  const int d = bodyHeight - (H - 34);
  if (bodyHeight >= 0 && d != 0) {
    ui::place(frame, {at.x - W / 2 + 30, at.y - H - d}, {W + 2, H + 2 + d});
    ui::place(panel, {1, 1}, {W, H + d});
    ui::place(title, {10, H - 24 + d}, {W - 10, 20});
  }

  // The frame is a child of the page's widgets and can be destroyed with them during the loop; the
  // guarded pointer is then null and the delete does nothing. The inner block removes the event
  // filter before the frame is deleted.
  QPointer<QLabel> alive(frame);
  {
    PopupWatch watch(frame, page);
    frame->raise();
    frame->show();
    frame->setFocus();
    ui::runModalLoop(frame);
  }
  delete alive.data();
}

}  // namespace orv::windows::individual
