#pragma once
// The masked entry field's logic without a window: picture, data, changed
// flag, undo, focus checks, paste and the key processing. The window class
// (TechSLE) derives from it and puts its edit text behind the base hooks;
// on its own it edits a text in memory, which is how it is tested.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::ui::browse {

class MaskedField {
 public:
  MaskedField();
  virtual ~MaskedField() = default;

  // Keys as the runtime codes them.
  static constexpr int kBackspace = 8;
  static constexpr int kTab = 9;
  static constexpr int kReturn = 13;
  static constexpr int kCtrlU = 21;
  static constexpr int kCtrlV = 22;
  static constexpr int kEscape = 27;
  static constexpr int kUp = 65574;
  static constexpr int kDown = 65576;
  static constexpr int kInsert = 65581;
  static constexpr int kDelete = 65582;
  static constexpr int kShiftTab = 131081;
  static constexpr int kShiftInsert = 196653;

  // Members, with the runtime's names.
  std::string Picture;
  bool IsatK = false;
  std::string DataType = "C";
  bool FirstTime = true;
  bool WindatK = true;
  bool TestDate = true;
  int Pindex1 = 1;
  int Pindex2 = 2;
  // (edit text, unset, field) -> a date, a text, or anything else for "refused".
  std::function<platform::Value(const std::string&, const platform::Value&, MaskedField&)> DateValidBlock;
  // (unset, edit text, unset, field) -> false keeps the focus in the field.
  std::function<platform::Value(const platform::Value&, const std::string&, const platform::Value&,
                                MaskedField&)>
      RangeBlock;
  bool SetonKillFocus = false;
  std::string cDecimalPoint;
  std::string cThousand;
  std::string cDateSeperator;
  std::string cCurrency;
  std::string cMask;
  std::string cFunc;
  bool isAtR = false;
  std::string orgValue;
  std::string orgDataType = "C";
  bool lKomma = false;
  bool lEmpty = false;
  // Data link: called without a value to fetch one, with a value to hand it on.
  std::function<platform::Value(const platform::Value*)> DataLink;

  // The base field.
  virtual std::string EditBuffer() const { return text_; }
  virtual std::vector<int> QueryMarked() const { return {markStart_, markEnd_}; }
  virtual void SetMarked(int start, int end);
  virtual int BufferLength() const { return bufferLength_; }
  virtual void setBufferLength(int length);
  // Puts a text into the field unchanged (cut to the buffer length).
  virtual void baseSetData(const std::string& text);
  // The base field's own key processing; then the owner's keyboard callback.
  virtual void baseKeyboard(int key);
  // A keyboard event queued to the field itself.
  virtual void postKey(int key) { posted.push_back(key); }
  // The clipboard's text, none when it offers no text.
  virtual std::optional<std::string> clipboardText() { return clipboard; }
  // Asks for the input focus back after a failed check.
  virtual void focusBack() { ++focusBackRequests; }

  // The owner's keyboard callback (keys the field passes on).
  std::function<void(int)> keyboardCallback;

  void setPicture(const std::string& picture);
  std::string setData(const platform::Value& value);
  std::string setData();  // from the data link
  platform::Value getData();
  platform::Value transformToOrgDataType() const;
  void undo();
  std::string setChanged(bool flag = false);
  bool isChanged() const;
  void SetInputFocus();
  void KillInputFocus();
  bool Pasteclipboard();

  void Keyboard(int key);
  std::string Chkkey(int key);
  std::string TestPic(int key, int position);
  std::string ProcessKey(int position, std::string ch, int key, bool retest, int mode);

  // What the in-memory field records (tests).
  std::vector<int> posted;
  std::optional<std::string> clipboard;
  int focusBackRequests = 0;

 protected:
  int caret() const { return QueryMarked()[Pindex2 - 1]; }
  void setCaret(int p) { SetMarked(p, p); }

 private:
  void putChar(int p, char c);
  std::string text_;
  int markStart_ = 1;
  int markEnd_ = 1;
  int bufferLength_ = 32;
};

// The date check of a date field on leaving it (messages in a plain box).
bool SLEVALIDATEDATE(MaskedField& field);
// How often the character occurs in the text (plain comparison per position).
int COUNTCHR(std::string_view text, std::string_view ch);

}  // namespace orv::ui::browse
