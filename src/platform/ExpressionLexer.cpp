#include "platform/ExpressionLexer.h"

#include <charconv>
#include <string>

#include "platform/NoCase.h"

namespace orv::platform::expr {

namespace {

bool isIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIdentChar(char c) { return isIdentStart(c) || isDigit(c); }

// After these a "[" indexes; elsewhere it opens a text literal.
bool endsOperand(Tok t) {
  return t == Tok::Number || t == Tok::String || t == Tok::Ident || t == Tok::True || t == Tok::False ||
         t == Tok::RParen || t == Tok::RBracket || t == Tok::RBrace;
}

}  // namespace

bool tokenize(std::string_view s, std::vector<Token>& out, std::string& error) {
  out.clear();
  std::size_t i = 0;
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
    if (isDigit(c) || (c == '.' && i + 1 < s.size() && isDigit(s[i + 1]))) {
      while (i < s.size() && isDigit(s[i])) ++i;
      // "1.AND." is a number and an operator: a point belongs to the number only before a digit.
      if (i + 1 < s.size() && s[i] == '.' && isDigit(s[i + 1])) {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
      }
      t.kind = Tok::Number;
      t.text.assign(s.substr(start, i - start));
      std::from_chars(t.text.data(), t.text.data() + t.text.size(), t.number);
    } else if (isIdentStart(c)) {
      while (i < s.size() && isIdentChar(s[i])) ++i;
      t.kind = Tok::Ident;
      t.text.assign(s.substr(start, i - start));
    } else if (c == '"' || c == '\'' || (c == '[' && (out.empty() || !endsOperand(out.back().kind)))) {
      const char close = c == '[' ? ']' : c;
      const std::size_t e = s.find(close, i + 1);
      if (e == std::string_view::npos) return fail(start, std::string("text not closed (") + close + " missing)");
      t.kind = Tok::String;
      t.text.assign(s.substr(i + 1, e - i - 1));
      i = e + 1;
    } else if (c == '.') {
      std::size_t e = i + 1;
      while (e < s.size() && isIdentStart(s[e])) ++e;
      if (e >= s.size() || s[e] != '.' || e == i + 1) return fail(start, "unexpected \".\"");
      const std::string word = upperAscii(s.substr(i + 1, e - i - 1));
      if (word == "T" || word == "Y") t.kind = Tok::True;
      else if (word == "F" || word == "N") t.kind = Tok::False;
      else if (word == "AND") t.kind = Tok::And;
      else if (word == "OR") t.kind = Tok::Or;
      else if (word == "NOT") t.kind = Tok::Not;
      else return fail(start, "unknown operator ." + word + ".");
      i = e + 1;
    } else {
      ++i;
      switch (c) {
        case '+': t.kind = Tok::Plus; break;
        case '-':
          if (s.size() > i && s[i] == '>') { t.kind = Tok::Arrow; ++i; } else { t.kind = Tok::Minus; }
          break;
        case '*':
          if (s.size() > i && s[i] == '*') { t.kind = Tok::Power; ++i; } else { t.kind = Tok::Star; }
          break;
        case '/': t.kind = Tok::Slash; break;
        case '%': t.kind = Tok::Percent; break;
        case '^': t.kind = Tok::Power; break;
        case '$': t.kind = Tok::Dollar; break;
        case '#': t.kind = Tok::NotEq; break;
        case '=':
          if (s.size() > i && s[i] == '=') { t.kind = Tok::ExactEq; ++i; } else { t.kind = Tok::Eq; }
          break;
        case '!':
          if (s.size() > i && s[i] == '=') { t.kind = Tok::NotEq; ++i; } else { t.kind = Tok::Not; }
          break;
        case '<':
          if (s.size() > i && s[i] == '=') { t.kind = Tok::LessEq; ++i; }
          else if (s.size() > i && s[i] == '>') { t.kind = Tok::NotEq; ++i; }
          else { t.kind = Tok::Less; }
          break;
        case '>':
          if (s.size() > i && s[i] == '=') { t.kind = Tok::GreaterEq; ++i; } else { t.kind = Tok::Greater; }
          break;
        case ':':
          if (s.size() > i && s[i] == '=') { t.kind = Tok::Assign; ++i; } else { t.kind = Tok::Colon; }
          break;
        case '(': t.kind = Tok::LParen; break;
        case ')': t.kind = Tok::RParen; break;
        case '{': t.kind = Tok::LBrace; break;
        case '}': t.kind = Tok::RBrace; break;
        case '[': t.kind = Tok::LBracket; break;
        case ']': t.kind = Tok::RBracket; break;
        case ',': t.kind = Tok::Comma; break;
        case '|': t.kind = Tok::Pipe; break;
        case '@': t.kind = Tok::At; break;
        default: {
          const unsigned char u = static_cast<unsigned char>(c);
          std::string shown = (u >= 32 && u < 127) ? std::string("\"") + c + "\"" : "byte " + std::to_string(u);
          return fail(start, "unexpected " + shown);
        }
      }
    }
    t.end = i;
    out.push_back(std::move(t));
  }
  Token end;
  end.kind = Tok::End;
  end.pos = s.size() + 1;
  end.end = s.size();
  out.push_back(end);
  return true;
}

const char* describe(Tok t) {
  switch (t) {
    case Tok::End: return "end of expression";
    case Tok::Number: return "number";
    case Tok::String: return "text";
    case Tok::Ident: return "name";
    case Tok::True: return ".T.";
    case Tok::False: return ".F.";
    case Tok::And: return ".AND.";
    case Tok::Or: return ".OR.";
    case Tok::Not: return ".NOT.";
    case Tok::Plus: return "\"+\"";
    case Tok::Minus: return "\"-\"";
    case Tok::Star: return "\"*\"";
    case Tok::Slash: return "\"/\"";
    case Tok::Percent: return "\"%\"";
    case Tok::Power: return "\"**\"";
    case Tok::Eq: return "\"=\"";
    case Tok::ExactEq: return "\"==\"";
    case Tok::NotEq: return "\"!=\"";
    case Tok::Less: return "\"<\"";
    case Tok::LessEq: return "\"<=\"";
    case Tok::Greater: return "\">\"";
    case Tok::GreaterEq: return "\">=\"";
    case Tok::Dollar: return "\"$\"";
    case Tok::Assign: return "\":=\"";
    case Tok::LParen: return "\"(\"";
    case Tok::RParen: return "\")\"";
    case Tok::LBrace: return "\"{\"";
    case Tok::RBrace: return "\"}\"";
    case Tok::LBracket: return "\"[\"";
    case Tok::RBracket: return "\"]\"";
    case Tok::Comma: return "\",\"";
    case Tok::Pipe: return "\"|\"";
    case Tok::Colon: return "\":\"";
    case Tok::Arrow: return "\"->\"";
    case Tok::At: return "\"@\"";
  }
  return "token";
}

}  // namespace orv::platform::expr
