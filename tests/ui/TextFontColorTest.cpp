/*
 * Checks how text, captions, fonts and colours pass from the program's own notation to Qt and
 * back. Byte strings go through the active OEM code page, captions also swap the mnemonic marker,
 * and font names and colour numbers become QFont and QColor values. Code pages, the interface code
 * page and the font face are program-wide state, so the tests that change them put fixed values
 * back through a destructor. The caption test relies on code page 850 being active.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/CodePage.h"
#include "platform/Pub.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Text.h"

namespace orv::ui {
namespace {

// Holds a code page pair for one block. The destructor sets 850 and 1252 rather than the pair
// found on entry, so nesting two of these would not bring the outer pair back.
struct CodePages {
  CodePages(int oem, int ansi) { platform::setActiveCodePages(oem, ansi); }
  ~CodePages() { platform::setActiveCodePages(850, 1252); }
};

TEST(Text, ConvertsWithTheActiveOemCodePage) {
  {
    CodePages cp(850, 1252);
    // The literal is split because a hex escape takes every hex digit that follows: without the
    // break, \xe1 and e would be read as the single escape \xe1e.
    const std::string oem =
        "Gr\x94\xe1"
        "e";  // "Größe" in 850
    EXPECT_EQ(toQString(oem), QString::fromUtf8("Größe"));
    EXPECT_EQ(fromQString(QString::fromUtf8("Größe")), oem);
  }
  {
    CodePages cp(866, 1251);
    EXPECT_EQ(toQString("\x8f\xe0\xa8"), QString::fromUtf8("При"));
  }
}

TEST(Text, CaptionsKeepTheRuntimesMnemonicMarker) {
  // Only the marker changes; the blanks at both ends of the caption stay.
  EXPECT_EQ(mnemonicCaption(" ~File "), QString(" &File "));
  EXPECT_EQ(mnemonicCaption("~~Save & Close"), QString("&~Save && Close"));  // only the first marks
  // The plain form drops the marker but keeps the tab and the shortcut text after it.
  EXPECT_EQ(plainCaption("~Open\tCtrl+O"), QString("Open\tCtrl+O"));
  // Settings and language texts mark it as Windows does: through the runtime's form to Qt's.
  struct Windows {
    const char* text;
    const char* runtime;
    const char* qt;
  };
  // Each row goes through both conversions. In "Save && &Close" the doubled ampersand is a literal
  // one and becomes "&", while the single one becomes "~"; the way to Qt doubles the literal
  // again. A second marker, as in "&One &Two", is already lost in the first step.
  for (const Windows& w :
       {Windows{"&Kopieren", "~Kopieren", "&Kopieren"},
        Windows{"C&hange status", "C~hange status", "C&hange status"},
        Windows{"Save && &Close", "Save & ~Close", "Save && &Close"},
        Windows{"&One &Two", "~One Two", "&One Two"}, Windows{"Plain", "Plain", "Plain"}}) {
    EXPECT_EQ(runtimeMnemonic(w.text), w.runtime) << w.text;
    EXPECT_EQ(mnemonicCaption(runtimeMnemonic(w.text)), QString(w.qt)) << w.text;
  }

  QPushButton button;
  setCaption(&button, "~Fish & Chips");
  EXPECT_EQ(button.text(), QString("&Fish && Chips"));
  // Reading back undoes both changes, so the caller gets the runtime's form and never sees Qt's
  // doubled ampersand.
  EXPECT_EQ(caption(&button), "~Fish & Chips");
  QLineEdit edit;
  setCaption(&edit, "M\x81ller");  // ü in 850
  EXPECT_EQ(edit.text(), QString::fromUtf8("Müller"));
  EXPECT_EQ(caption(&edit), "M\x81ller");
}

// Sizes are points turned into pixels at 96 per inch and rounded: 8 points give 10.67 and so 11,
// 10 give 13.33 and so 13. "Fett" sets bold and "Kursiv" italic, alone or together. A face without
// a replacement, such as "Some Face", keeps its name.
TEST(Fonts, CompoundNamesGiveFaceSizeAndStyle) {
  struct Case {
    const char* name;
    const char* family;
    int pixels;
    bool bold;
    bool italic;
  } cases[] = {
      {"8.Arial", "Liberation Sans", 11, false, false},
      {"12.Arial Fett", "Liberation Sans", 16, true, false},
      {"9.Arial Fett", "Liberation Sans", 12, true, false},
      {"10.Times New Roman Kursiv", "Liberation Serif", 13, false, true},
      {"10.Courier New Fett Kursiv", "Liberation Mono", 13, true, true},
      {"7.Some Face", "Some Face", 9, false, false},
      {"Arial", "Liberation Sans", 11, false, false},  // no size: 8 points
  };
  for (const auto& c : cases) {
    const QFont f = fontFromCompoundName(c.name);
    EXPECT_EQ(f.family(), QString(c.family)) << c.name;
    EXPECT_EQ(f.pixelSize(), c.pixels) << c.name;
    EXPECT_EQ(f.bold(), c.bold) << c.name;
    EXPECT_EQ(f.italic(), c.italic) << c.name;
  }
}

TEST(Fonts, LiberationSansIsInstalledForArial) {
  QLabel label;
  label.setFont(fontFromCompoundName("10.Arial"));
  // fontInfo() describes the font Qt really found, whereas family() on the font only repeats the
  // request. This therefore fails on a machine that lacks the face.
  EXPECT_EQ(label.fontInfo().family(), QString("Liberation Sans"));
}

// With an interface code page the sixteen fonts are made from the configured
// face with their fixed cell heights and character widths; the compound
// names reach them only when written exactly.
TEST(Fonts, ProgramWideFontsOfACodePage) {
  // Declared before the globals change, so they are reset even when an ASSERT leaves the test
  // early.
  struct Restore {
    ~Restore() {
      pub().nPubCodePage = 0;
      setPubFontFace("Arial");
    }
  } restore;
  struct Case {
    const char* name;
    int height, width;
    bool bold, italic;
  } cases[] = {
      {"8.Arial", 14, 5, false, false},
      {"8.Arial Fett", 14, 5, true, false},
      {"9.Arial", 15, 6, false, false},
      {"9.Arial Fett", 15, 6, true, false},
      {"9.Arial Fett Kursiv", 15, 6, true, true},
      {"10.Arial", 16, 6, false, false},
      {"10.Arial Fett", 16, 6, true, false},
      {"10.Arial Fett Kursiv", 16, 6, true, true},
      {"12.Arial", 18, 7, false, false},
      {"12.Arial Fett", 19, 8, true, false},
      {"14.Arial Fett", 22, 9, true, false},
      {"16.Arial Fett", 24, 10, true, false},
      {"16.Arial Fett Kursiv", 24, 10, true, true},
      {"20.Arial", 32, 12, false, false},
      {"35.Arial Fett", 56, 16, true, false},
      {"47.Arial Fett", 80, 18, true, false},
  };
  pub().nPubCodePage = 204;
  setPubFontFace("Times New Roman");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<PubFont> which = pubFontNamed(c.name);
    // Must be an ASSERT, since the optional is dereferenced on the next line.
    ASSERT_TRUE(which);
    const QFont f = pubFont(*which);
    EXPECT_EQ(f.family(), QString("Liberation Serif"));
    // The expected size comes from Arial at the same cell height although the configured face is
    // Times New Roman: the height alone decides the pixel size, not the face.
    EXPECT_EQ(f.pixelSize(), fontFromAttributes("Arial", c.height, false).pixelSize());
    EXPECT_EQ(f.bold(), c.bold);
    EXPECT_EQ(f.italic(), c.italic);
    // Real glyph widths differ slightly from the nominal cell width, so one pixel either way is
    // accepted.
    EXPECT_NEAR(QFontMetrics(f).averageCharWidth(), c.width, 1);
    QLabel label;
    EXPECT_TRUE(SETPUBFONT(&label, c.name));
    EXPECT_EQ(label.font().toString(), f.toString());
  }
  // Near misses: wrong case, a leading blank, a style that size does not have, and a size that is
  // not in the table.
  for (const char* other : {"12.arial fett", " 8.Arial", "8.Arial Kursiv", "11.Arial"}) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(pubFontNamed(other));
    QLabel label;
    const QFont before = label.font();
    // The answer is true here as well, although the label keeps its font, so the result does not
    // tell whether a name was known.
    EXPECT_TRUE(SETPUBFONT(&label, other));
    EXPECT_EQ(label.font().toString(), before.toString());
  }
  // Without a code page there are no font objects: the names' own fonts.
  pub().nPubCodePage = 0;
  EXPECT_EQ(pubFont(PubFont::Arial20), fontFromCompoundName("20.Arial"));
}

TEST(Colors, NumbersMapThroughOneTable) {
  EXPECT_EQ(toQColor(clr::White), QColor(255, 255, 255));
  EXPECT_EQ(toQColor(clr::Blue), QColor(0, 0, 255));
  EXPECT_EQ(toQColor(clr::DarkGrey), QColor(128, 128, 128));
  EXPECT_EQ(toQColor(clr::DarkBlue), QColor(0, 0, 128));
  EXPECT_EQ(toQColor(rgbColor(220, 220, 221)), QColor(220, 220, 221));
  EXPECT_EQ(toQColor(rgbColor(0, 0, 0)), QColor(0, 0, 0));  // black RGB is no palette number
  // Only the alpha matters for the transparent colour; its red, green and blue parts are left
  // unchecked.
  EXPECT_EQ(toQColor(clr::Transparent).alpha(), 0);

  QLabel label;
  setBackground(&label, rgbColor(10, 20, 30));
  EXPECT_TRUE(label.autoFillBackground());
  EXPECT_EQ(label.palette().color(QPalette::Window), QColor(10, 20, 30));
  setForeground(&label, clr::Red);
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
  // A transparent background is made by switching the automatic fill off again, which the earlier
  // RGB background had switched on.
  setBackground(&label, clr::Transparent);
  EXPECT_FALSE(label.autoFillBackground());
  // Colours travel through the palette alone; a style sheet would take precedence over it.
  EXPECT_TRUE(label.styleSheet().isEmpty());
}

}  // namespace
}  // namespace orv::ui
