#include <gtest/gtest.h>

#include "platform/Date.h"
#include "platform/runtime/CodeBlock.h"
#include "platform/runtime/Value.h"

using namespace orv::platform;

TEST(Value, TypeLetters) {
  struct Case {
    Value v;
    char letter;
  };
  const Case cases[] = {
      {Value(), 'U'},
      {Value(true), 'L'},
      {Value(3), 'N'},
      {Value(2.5), 'N'},
      {Value("x"), 'C'},
      {Value(std::string("\0a", 2)), 'C'},
      {Value(Date()), 'D'},
      {Value::newArray(), 'A'},
      {Value(CodeBlock::native([](CallArgs&) { return Value(); })), 'B'},
      {Value(ArrayPtr()), 'U'},  // a null array is NIL, not an array
  };
  for (const Case& c : cases) EXPECT_EQ(c.v.typeLetter(), c.letter);
}

TEST(Value, AccessorsOfTheWrongTypeAreNeutral) {
  const Value text("12");
  EXPECT_EQ(text.number(), 0);
  EXPECT_FALSE(text.logical());
  EXPECT_TRUE(text.date().empty());
  EXPECT_EQ(text.array(), nullptr);
  EXPECT_EQ(Value(12).text(), "");
}

TEST(Value, ArraysAreSharedByReference) {
  Value a = Value::newArray({1, "b"});
  Value b = a;  // the same array
  b.array()->push_back(Value(3));
  (*b.array())[0] = Value("changed");
  ASSERT_EQ(a.array()->size(), 3u);
  EXPECT_EQ((*a.array())[0].text(), "changed");
  EXPECT_TRUE(a.identical(b));

  // An array nested in another is shared too, and may even hold itself.
  Value outer = Value::newArray({a});
  (*outer.array())[0].array()->push_back(Value(4));
  EXPECT_EQ(a.array()->size(), 4u);

  // A new array with equal elements is another array.
  Value c = Value::newArray(*a.array());
  c.array()->clear();
  EXPECT_EQ(a.array()->size(), 4u);
  EXPECT_FALSE(a.identical(c));
}

TEST(Value, EmptyTest) {
  struct Case {
    Value v;
    bool empty;
  };
  const Case cases[] = {
      {Value(), true},
      {Value(false), true},
      {Value(true), false},
      {Value(0), true},
      {Value(0.001), false},
      {Value(""), true},
      {Value(" \t\r\n"), true},
      {Value(" x"), false},
      {Value(Date()), true},
      {Value(Date::fromYmd(2024, 1, 1)), false},
      {Value::newArray(), true},
      {Value::newArray({Value()}), false},
      {Value(CodeBlock::native([](CallArgs&) { return Value(); })), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.v.isEmpty(), c.empty) << c.v.typeLetter();
}

TEST(Value, Identical) {
  EXPECT_TRUE(Value().identical(Value()));
  EXPECT_TRUE(Value("ab ").identical(Value("ab ")));
  EXPECT_FALSE(Value("ab ").identical(Value("ab")));  // blanks count
  EXPECT_FALSE(Value(1).identical(Value("1")));
  EXPECT_FALSE(Value().identical(Value(false)));
  EXPECT_TRUE(Value(Date::fromYmd(2024, 2, 29)).identical(Value(Date::fromYmd(2024, 2, 29))));
}

// A text written over a value: of every short length (the lengths moved
// without a call and the first one moved with it), over a text as long, a
// text of another length and a value of another type, and over itself.
TEST(Value, AssignTextWritesEveryByteOfEveryLength) {
  for (std::size_t n = 0; n <= 20; ++n) {
    SCOPED_TRACE(n);
    std::string text(n, ' ');
    for (std::size_t i = 0; i < n; ++i) text[i] = static_cast<char>('a' + i);
    for (Value v : {Value(std::string(n, '#')), Value(std::string(n + 3, '#')), Value(2.5), Value()}) {
      v.assignText(text);
      EXPECT_EQ(v.text(), text);
      v.assignText(v.text());
      EXPECT_EQ(v.text(), text);
    }
  }
}
