#pragma once
// Tokens of the expressions that settings store. Internal to the evaluator.
#include <string>
#include <string_view>
#include <vector>

namespace orv::platform::expr {

enum class Tok {
  End,
  Number,
  String,
  Ident,
  True,
  False,
  And,
  Or,
  Not,  // .AND. .OR. .NOT. (and "!")
  Plus,
  Minus,
  Star,
  Slash,
  Percent,
  Power,
  Eq,
  ExactEq,
  NotEq,
  Less,
  LessEq,
  Greater,
  GreaterEq,
  Dollar,
  Assign,  // :=
  LParen,
  RParen,
  LBrace,
  RBrace,
  LBracket,
  RBracket,
  Comma,
  Pipe,
  Colon,
  Arrow,
  At,
};

struct Token {
  Tok kind = Tok::End;
  std::size_t pos = 0;  // 1-based position of the first character
  std::size_t end = 0;  // 0-based offset after the last character
  std::string text;     // identifier (as written) or the text of a literal
  double number = 0;
};

// Splits text into tokens; false with a message ("position 5: text not
// closed") on a character that starts no token.
bool tokenize(std::string_view text, std::vector<Token>& out, std::string& error);

const char* describe(Tok t);

}  // namespace orv::platform::expr
