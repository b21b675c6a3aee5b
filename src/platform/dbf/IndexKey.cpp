#include "platform/dbf/IndexKey.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/runtime/ExpressionLexer.h"

namespace orv::platform::dbf {

namespace {

using platform::expr::Tok;
using platform::expr::Token;

// DELETED() reads the record's deleted flag; none of them changes anything.
constexpr std::array<std::string_view, 18> kKeyFunctions = {
    "UPPER", "STR", "DTOS", "DTOC",    "SUBSTR",  "LEFT",  "RIGHT", "PADL", "PADR",
    "IIF",   "IF",  "VAL",  "DESCEND", "DELETED", "EMPTY", "INT",   "ABS",  "ROUND"};

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

int fieldOf(const DbfLayout& layout, std::string_view name) {
  const std::string u = upper(name);
  for (size_t i = 0; i < layout.fields.size(); ++i)
    if (layout.fields[i].name == u) return static_cast<int>(i);
  return -1;
}

bool isFieldAlias(std::string_view name) {
  const std::string u = upper(name);
  return u == "FIELD" || u == "_FIELD";
}

}  // namespace

bool prepareIndexExpression(std::string_view text, const DbfLayout& layout, std::string* compiled,
                            std::string* error) {
  std::vector<Token> t;
  if (!platform::expr::tokenize(text, t, *error)) return false;
  auto kind = [&](size_t i) { return i < t.size() ? t[i].kind : Tok::End; };
  auto refuse = [&](const Token& tok, const std::string& why) {
    *error = "position " + std::to_string(tok.pos) + ": " + why + " is not allowed in an index key";
    return false;
  };
  for (size_t i = 0; i < t.size() && t[i].kind != Tok::End; ++i) {
    const Token& tok = t[i];
    switch (tok.kind) {
      case Tok::Assign:
      case Tok::LBrace:
      case Tok::RBrace:
      case Tok::LBracket:
      case Tok::RBracket:
      case Tok::Pipe:
      case Tok::Colon:
      case Tok::At:
        return refuse(tok, std::string("\"") + platform::expr::describe(tok.kind) + "\"");
      case Tok::Arrow:
        if (i == 0 || t[i - 1].kind != Tok::Ident || !isFieldAlias(t[i - 1].text))
          return refuse(tok, "an alias other than FIELD");
        break;
      case Tok::Ident: {
        if (kind(i + 1) == Tok::Arrow) {
          if (!isFieldAlias(tok.text)) return refuse(tok, "the alias " + tok.text);
          break;
        }
        if (kind(i + 1) == Tok::LParen) {
          const std::string name = upper(tok.text);
          if (std::find(kKeyFunctions.begin(), kKeyFunctions.end(), name) == kKeyFunctions.end())
            return refuse(tok, "the function " + name);
          break;
        }
        if (fieldOf(layout, tok.text) < 0) return refuse(tok, "the name " + tok.text + " (no field)");
        break;
      }
      default:
        break;
    }
  }
  *compiled = std::string(text);
  return true;
}

bool sameIndexExpression(std::string_view a, std::string_view b) {
  auto canonical = [](std::string_view s) {
    std::vector<Token> t;
    std::string error, out;
    if (!platform::expr::tokenize(s, t, error)) return upper(s);
    for (const Token& tok : t) {
      if (tok.kind == Tok::End) break;
      std::string_view raw = s.substr(tok.pos - 1, tok.end - (tok.pos - 1));
      out += tok.kind == Tok::String ? std::string(raw) : upper(raw);
      out += ' ';
    }
    return out;
  };
  return canonical(a) == canonical(b);
}

}  // namespace orv::platform::dbf
