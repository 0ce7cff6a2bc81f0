// Conversions of the record-store value type.
#include <gtest/gtest.h>

#include "quillstack/value.h"

namespace pp::qs {
namespace {

// A true boolean reads as integer -1, and zero of any kind, the empty value and the text "0" all
// read as false.
TEST(TQSValue, ConvertsBetweenKinds) {
  struct Case {
    TQSValue value;
    bool boolean;
    std::int64_t integer;
    std::string text;
  };
  // The cases reach each integer width's extremes; uint32 4294967295 and int32 -2147483648 must
  // come through AsInteger unchanged.
  const Case cases[] = {
      {TQSValue(), false, 0, ""},
      {TQSValue(true), true, -1, "True"},
      {TQSValue(false), false, 0, "False"},
      {TQSValue(std::uint8_t{200}), true, 200, "200"},
      {TQSValue(std::int8_t{-5}), true, -5, "-5"},
      {TQSValue(std::uint16_t{0}), false, 0, "0"},
      {TQSValue(std::int16_t{-32768}), true, -32768, "-32768"},
      {TQSValue(std::uint32_t{4294967295u}), true, 4294967295LL, "4294967295"},
      {TQSValue(std::int32_t{-2147483647 - 1}), true, -2147483648LL, "-2147483648"},
      {TQSValue("42"), true, 42, "42"},
      {TQSValue("-7"), true, -7, "-7"},
      {TQSValue("0"), false, 0, "0"},
  };
  for (const Case& c : cases) {
    // Labels a failure with the case's expected text, so the failing row can be told apart inside
    // the loop.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value.AsBoolean(), c.boolean);
    EXPECT_EQ(c.value.AsInteger(), c.integer);
    EXPECT_EQ(c.value.AsText(), c.text);
  }
}

TEST(TQSValue, TextSpellsBooleansInAnyCase) {
  EXPECT_TRUE(TQSValue("TRUE").AsBoolean());
  EXPECT_TRUE(TQSValue("true").AsBoolean());
  EXPECT_FALSE(TQSValue("False").AsBoolean());
}

TEST(TQSValue, TextThatIsNoNumberFailsToConvert) {
  // Trailing letters, a leading space, a decimal point, a doubled sign and a value past the int64
  // range must all throw rather than give part of a number.
  for (const char* text : {"", "abc", "12abc", " 12", "1.5", "--1", "99999999999999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW((void)TQSValue(text).AsInteger(), TQSConversionError);
  }
  EXPECT_THROW((void)TQSValue("maybe").AsBoolean(), TQSConversionError);
}

// Values compare by their integer reading, so true equals int32 -1, matching its AsInteger of -1.
TEST(TQSValue, ComparesAsNumbersAcrossKinds) {
  EXPECT_EQ(CompareAsNumbers(TQSValue(std::uint8_t{5}), TQSValue("5")), std::strong_ordering::equal);
  EXPECT_EQ(CompareAsNumbers(TQSValue(std::int32_t{-1}), TQSValue(true)), std::strong_ordering::equal);
  EXPECT_EQ(CompareAsNumbers(TQSValue(3), TQSValue(std::uint32_t{4})), std::strong_ordering::less);
}

}  // namespace
}  // namespace pp::qs
