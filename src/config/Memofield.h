#pragma once
// A memo text of tagged values: tag, separator, value, with an entry
// separator between entries ("A#SEP#1#CRLF#B#SEP#2"). Records keep many
// optional values this way in one text column; the owner stores the text.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/SplitText.h"

namespace orv {

class Memofield {
 public:
  using Entry = std::pair<std::string, std::string>;  // tag, value

  explicit Memofield(std::string_view text = {}, std::string_view tagSeparator = "#SEP#",
                     std::string_view entrySeparator = "#CRLF#");

  Memofield& init(std::string_view text = {}, std::string_view tagSeparator = "#SEP#",
                  std::string_view entrySeparator = "#CRLF#");
  void clear();
  // Replaces the content by the entries of text. An empty or blank text
  // clears the object and returns nullptr; otherwise this object.
  Memofield* setText(std::string_view text);
  void fillText();
  const std::string& getText() const { return cText; }
  // The entries themselves; call fillText() after changing them.
  std::vector<Entry>& getField() { return aField; }

  // The value of the first entry whose tag matches (case-insensitive, the
  // asked tag trimmed); the default when it is missing or blank. With
  // enciphered the stored value is deciphered with the settings key.
  std::string getString(std::string_view tag, std::string_view dflt = {}, bool enciphered = false,
                        bool* found = nullptr) const;

  // Sets the value (right-trimmed; enciphered with the settings key when
  // asked) and rewrites the text; a new tag is stored trimmed. A change whose
  // text would not read back as the same entries (a tag or value holding a
  // separator, or joining with the separator beside it into one) is not
  // stored: the memo stays as it was, nError is 1 and cError says why.
  Memofield& setString(std::string_view tag, std::string_view value = {}, bool enciphered = false);

  std::vector<std::string> getArray(std::string_view tag, std::string_view listSeparator = ";") const;
  std::vector<SplitPiece> getArray(std::string_view tag, std::string_view listSeparator,
                                   std::string_view type) const;
  const std::vector<std::string>& setArray(std::string_view tag, const std::vector<std::string>& values,
                                           std::string_view listSeparator = ";");

  std::vector<std::vector<std::string>> getComponentArray(std::string_view tag,
                                                          std::string_view listSeparator = ";",
                                                          std::string_view rowSeparator = "~") const;
  std::vector<std::vector<SplitPiece>> getComponentArray(std::string_view tag, std::string_view listSeparator,
                                                         std::string_view rowSeparator,
                                                         std::string_view type) const;
  const std::vector<std::vector<std::string>>& setComponentArray(
      std::string_view tag, const std::vector<std::vector<std::string>>& rows,
      std::string_view listSeparator = ";", std::string_view rowSeparator = "~");

  Memofield& copyValues(const Memofield& other);
  void deleteTag(std::string_view tag);
  void deleteAllTags(std::string_view prefix);
  bool getLogical(std::string_view tag, bool dflt = true) const;
  Memofield& setLogical(std::string_view tag, bool value);

  std::string cText;
  std::vector<Entry> aField;
  std::string cSplit = "#CRLF#";
  std::string cSep = "#SEP#";
  // 0, or 1 after a change that was refused because of a separator.
  int nError = 0;
  std::string cError;

 private:
  int find(std::string_view tag) const;
  // Takes next as the entries when its text reads back as the same entries.
  bool store(std::vector<Entry> next);
};

}  // namespace orv
