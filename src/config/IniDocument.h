#pragma once
// The text of one INI file, read and edited the way the Windows profile
// functions treat it, so that other programs reading the same files see the
// layout they expect:
//  - section and key names match without regard to letter case (ASCII) and
//    without the blanks around them; the first matching section and key win;
//  - a header is a line whose trimmed text starts with "["; the name runs to
//    the first "]" (or the end of the line), trimmed;
//  - a key line is a line of a section with a non-empty key before its first
//    "="; the value is the text after it, trimmed of blanks; lines whose
//    trimmed text starts with ";" are comments;
//  - lines before the first header belong to no section;
//  - a changed value is replaced in its own line (the key keeps the file's
//    spelling), a new key goes after the last non-blank line of its section,
//    a new section at the end of the file; an empty value is written "key=";
//  - every other byte of the file (comments, unknown lines, binary bytes, the
//    line end of each line) stays as it was; new lines use the line end of
//    the file's first line (CR LF in a file that has none).
// Values are program bytes and are stored as they are, except that CR and LF
// in a value become blanks: they would otherwise split it into new lines
// (and let a value smuggle in keys or sections).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::config {

class IniDocument {
 public:
  IniDocument() = default;
  explicit IniDocument(std::string_view bytes);
  IniDocument(const IniDocument& other);
  IniDocument(IniDocument&&) noexcept = default;
  IniDocument& operator=(const IniDocument& other);
  IniDocument& operator=(IniDocument&&) noexcept = default;
  ~IniDocument();

  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  // The same as a view into the document, valid while it lives unchanged.
  std::optional<std::string_view> valueView(std::string_view section, std::string_view key) const;
  // The lines of a section as the profile functions deliver them: key lines
  // as "key=value" (trimmed), other non-blank, non-comment lines trimmed.
  std::optional<std::vector<std::string>> sectionLines(std::string_view section) const;

  // Each returns false when the names cannot be stored (a key that is empty
  // or holds "=", a name with a line break, a section name with "]").
  bool setValue(std::string_view section, std::string_view key, std::string_view value);
  bool removeKey(std::string_view section, std::string_view key);
  bool removeSection(std::string_view section);
  // Replaces the body of a section (created at the end when missing).
  bool replaceSection(std::string_view section, const std::vector<std::string>& lines);

  // Builds a table of the sections and keys, so that a document that is only
  // read any more answers value() without walking its lines; a change
  // drops it.
  void index();

  bool changed() const { return changed_; }
  std::string bytes() const;

 private:
  struct Line {
    std::string text;
    std::string end;  // "\r\n", "\n", "\r" or "" for a last line without one
  };
  struct Span {
    size_t header;  // index of the header line
    size_t end;     // one past the last line of the section
  };

  std::optional<Span> findSection(std::string_view section) const;
  std::optional<size_t> findKey(const Span& span, std::string_view key) const;
  void insertLine(size_t at, std::string text);

  struct Index;
  struct IndexDeleter {
    void operator()(Index* i) const;
  };

  std::vector<Line> lines_;
  std::unique_ptr<Index, IndexDeleter> index_;
  std::string eol_ = "\r\n";
  bool changed_ = false;
};

}  // namespace orv::config
