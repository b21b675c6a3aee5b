/*
 * Cuts expression text into tokens in one pass from left to right and names token kinds for error
 * messages. The first character selects the branch: number, name, quoted text, word between dots,
 * or operator. An opening bracket also depends on the token before it. Success closes the list
 * with an End token, which the parser relies on to stop; failure leaves a message with a 1-based
 * position.
 */
#include "platform/runtime/ExpressionLexer.h"

#include <charconv>
#include <string>
#include <utility>

#include "platform/NoCase.h"

namespace orv::platform::expr {

namespace {

// Plain ASCII ranges, independent of the locale; a byte above 127 outside a quoted text starts no
// token.
bool isIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIdentChar(char c) { return isIdentStart(c) || isDigit(c); }

// After these a "[" indexes; elsewhere it opens a text literal.
bool endsOperand(Tok t) {
  return t == Tok::Number || t == Tok::String || t == Tok::Ident || t == Tok::True || t == Tok::False ||
         t == Tok::RParen || t == Tok::RBracket || t == Tok::RBrace;
}

// Compared with the word in upper case, so ".and." works as well.
constexpr std::pair<std::string_view, Tok> kDotWords[] = {
    {"T", Tok::True},  {"Y", Tok::True}, {"F", Tok::False}, {"N", Tok::False},
    {"AND", Tok::And}, {"OR", Tok::Or},  {"NOT", Tok::Not},
};

struct Operator {
  std::string_view text;
  Tok kind;
};

// The first match wins, so an operator must stand before any other that is its prefix: "->" before
// "-", ":=" before ":".
constexpr Operator kOperators[] = {
    {"->", Tok::Arrow},  {"**", Tok::Power},   {"==", Tok::ExactEq},   {"!=", Tok::NotEq},
    {"<>", Tok::NotEq},  {"<=", Tok::LessEq},  {">=", Tok::GreaterEq}, {":=", Tok::Assign},
    {"+", Tok::Plus},    {"-", Tok::Minus},    {"*", Tok::Star},       {"/", Tok::Slash},
    {"%", Tok::Percent}, {"^", Tok::Power},    {"$", Tok::Dollar},     {"#", Tok::NotEq},
    {"=", Tok::Eq},      {"!", Tok::Not},      {"<", Tok::Less},       {">", Tok::Greater},
    {":", Tok::Colon},   {"(", Tok::LParen},   {")", Tok::RParen},     {"{", Tok::LBrace},
    {"}", Tok::RBrace},  {"[", Tok::LBracket}, {"]", Tok::RBracket},   {",", Tok::Comma},
    {"|", Tok::Pipe},    {"@", Tok::At},
};

}  // namespace

// In "A+12" the number gets pos 3 and end 4. After a failure out still holds the tokens read
// before the error.
bool tokenize(std::string_view s, std::vector<Token>& out, std::string& error) {
  out.clear();
  std::size_t i = 0;
  // Takes a 0-based offset and returns false, so that callers can write "return fail(...)".
  auto fail = [&](std::size_t at, const std::string& msg) {
    error = "position " + std::to_string(at + 1) + ": " + msg;
    return false;
  };
  while (i < s.size()) {
    const char c = s[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    Token t;
    t.pos = i + 1;
    const std::size_t start = i;
    // ".5" counts as a number: the first loop takes no digits, then the point is accepted because
    // a digit follows. There are no exponents, so "1E5" is the number 1 and the name E5.
    if (isDigit(c) || (c == '.' && i + 1 < s.size() && isDigit(s[i + 1]))) {
      while (i < s.size() && isDigit(s[i])) ++i;
      // "1.AND." is a number and an operator: a point belongs to the number only before a digit.
      if (i + 1 < s.size() && s[i] == '.' && isDigit(s[i + 1])) {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
      }
      t.kind = Tok::Number;
      t.text.assign(s.substr(start, i - start));
      // from_chars ignores the locale, so the point is the decimal separator everywhere.
      std::from_chars(t.text.data(), t.text.data() + t.text.size(), t.number);
    } else if (isIdentStart(c)) {
      while (i < s.size() && isIdentChar(s[i])) ++i;
      t.kind = Tok::Ident;
      t.text.assign(s.substr(start, i - start));
    } else if (c == '"' || c == '\'' || (c == '[' && (out.empty() || !endsOperand(out.back().kind)))) {
      // At the start or after an operator "[" opens a text, so "a = [b]" compares with the text b,
      // while "a[b]" yields separate bracket tokens.
      const char close = c == '[' ? ']' : c;
      // There are no escapes: the text ends at the first closing character. A text containing one
      // kind of quote must be enclosed in another.
      const std::size_t e = s.find(close, i + 1);
      if (e == std::string_view::npos)
        return fail(start, std::string("text not closed (") + close + " missing)");
      t.kind = Tok::String;
      t.text.assign(s.substr(i + 1, e - i - 1));
      i = e + 1;
    } else if (c == '.') {
      std::size_t e = i + 1;
      while (e < s.size() && isIdentStart(s[e])) ++e;
      // Needs at least one letter and a closing dot, so ".." and ".AND" without its second dot are
      // refused at the first dot.
      if (e >= s.size() || s[e] != '.' || e == i + 1) return fail(start, "unexpected \".\"");
      const std::string word = upperAscii(s.substr(i + 1, e - i - 1));
      const Tok* kind = nullptr;
      // The binding refers to the table's own entry, so the pointer to k remains valid after the
      // loop.
      for (const auto& [w, k] : kDotWords)
        if (word == w) kind = &k;
      if (!kind) return fail(start, "unknown operator ." + word + ".");
      t.kind = *kind;
      i = e + 1;
    } else {
      // Longest operator first: "**" before "*", "<=" and "<>" before "<".
      const Operator* op = nullptr;
      for (const Operator& o : kOperators)
        if (s.substr(i, o.text.size()) == o.text) {
          op = &o;
          break;
        }
      if (!op) {
        const unsigned char u = static_cast<unsigned char>(c);
        // A printable character is shown in quotes, any other as its byte value, to keep the
        // message readable.
        std::string shown = (u >= 32 && u < 127) ? std::string("\"") + c + "\"" : "byte " + std::to_string(u);
        return fail(start, "unexpected " + shown);
      }
      t.kind = op->kind;
      i += op->text.size();
    }
    // Every branch has moved i just past its token by now.
    t.end = i;
    out.push_back(std::move(t));
  }
  // Placed one position after the text, so an error at the end of "A+" names position 3.
  Token end;
  end.kind = Tok::End;
  end.pos = s.size() + 1;
  end.end = s.size();
  out.push_back(end);
  return true;
}

// One spelling stands for all: "^" is reported as "**", and "#" or "<>" as "!=".
const char* describe(Tok t) {
  switch (t) {
    case Tok::End:
      return "end of expression";
    case Tok::Number:
      return "number";
    case Tok::String:
      return "text";
    case Tok::Ident:
      return "name";
    case Tok::True:
      return ".T.";
    case Tok::False:
      return ".F.";
    case Tok::And:
      return ".AND.";
    case Tok::Or:
      return ".OR.";
    case Tok::Not:
      return ".NOT.";
    case Tok::Plus:
      return "\"+\"";
    case Tok::Minus:
      return "\"-\"";
    case Tok::Star:
      return "\"*\"";
    case Tok::Slash:
      return "\"/\"";
    case Tok::Percent:
      return "\"%\"";
    case Tok::Power:
      return "\"**\"";
    case Tok::Eq:
      return "\"=\"";
    case Tok::ExactEq:
      return "\"==\"";
    case Tok::NotEq:
      return "\"!=\"";
    case Tok::Less:
      return "\"<\"";
    case Tok::LessEq:
      return "\"<=\"";
    case Tok::Greater:
      return "\">\"";
    case Tok::GreaterEq:
      return "\">=\"";
    case Tok::Dollar:
      return "\"$\"";
    case Tok::Assign:
      return "\":=\"";
    case Tok::LParen:
      return "\"(\"";
    case Tok::RParen:
      return "\")\"";
    case Tok::LBrace:
      return "\"{\"";
    case Tok::RBrace:
      return "\"}\"";
    case Tok::LBracket:
      return "\"[\"";
    case Tok::RBracket:
      return "\"]\"";
    case Tok::Comma:
      return "\",\"";
    case Tok::Pipe:
      return "\"|\"";
    case Tok::Colon:
      return "\":\"";
    case Tok::Arrow:
      return "\"->\"";
    case Tok::At:
      return "\"@\"";
  }
  // Reached only by a value outside the enumeration, since each kind has its case above.
  return "token";
}

}  // namespace orv::platform::expr
