// How each field type stores a value in the record text and reads it back.
#include <cctype>
#include <gtest/gtest.h>

#include "quillstack/quillstack.h"
#include "test_support.h"

namespace pp::qs {
namespace {

using test::Get;

// One row of the table: the declared name, which may carry a width suffix, the value set, the
// record text expected without its terminator, and the value read back.
struct StoreCase {
  const char* declaredName;
  TQSFieldType type;
  TQSValue input;
  std::string storedText;
  TQSValue readBack;
};

class FieldValues : public ::testing::TestWithParam<StoreCase> {};

TEST_P(FieldValues, StoresTheTextAndReadsTheValueBack) {
  const StoreCase& c = GetParam();
  TQuillstack db;
  test::ReportLog log;
  log.Attach(db);
  TQuillstackTable* t = db.CreateTable("T");
  t->AddField(c.declaredName, c.type);
  const std::string name = t->Fields()[0].Name;
  t->New();
  t->SetField(name, c.input);
  // FSelection is the current record's text, with each field's text followed by 0xFF. With one
  // field that is the stored text plus one 0xFF.
  EXPECT_EQ(t->FSelection(), c.storedText + '\xFF');
  EXPECT_EQ(Get(*t, name), c.readBack);
  EXPECT_TRUE(log.texts.empty()) << log.texts.front();
}

// The numeric types store fixed-width digit strings. Byte stores 300 as 300 mod 256 = 44 and true
// (AsInteger -1) as 255. ShortInt stores value + 128 (-5 → 123, and 200 wraps to -56 → 072);
// SmallInt adds 32768 (-5 → 32763). Integer stores the unsigned pattern (-5 → 4294967291). Text is
// padded with spaces to the width and cut at it, so "1024x768abc" keeps 10 characters.
INSTANTIATE_TEST_SUITE_P(
    EveryType, FieldValues,
    ::testing::Values(
        StoreCase{"B", qftBoolean, TQSValue(true), "T", TQSValue(true)},
        StoreCase{"B", qftBoolean, TQSValue(false), "F", TQSValue(false)},
        StoreCase{"B", qftBoolean, TQSValue(7), "T", TQSValue(true)},
        StoreCase{"B", qftBoolean, TQSValue("false"), "F", TQSValue(false)},
        StoreCase{"U8", qftByte, TQSValue(7), "007", TQSValue(std::uint8_t{7})},
        StoreCase{"U8", qftByte, TQSValue(300), "044", TQSValue(std::uint8_t{44})},
        StoreCase{"U8", qftByte, TQSValue(true), "255", TQSValue(std::uint8_t{255})},
        StoreCase{"S8", qftShortInt, TQSValue(-5), "123", TQSValue(std::int8_t{-5})},
        StoreCase{"S8", qftShortInt, TQSValue(200), "072", TQSValue(std::int8_t{-56})},
        StoreCase{"S8", qftShortInt, TQSValue(-128), "000", TQSValue(std::int8_t{-128})},
        StoreCase{"U16", qftWord, TQSValue(65535), "65535", TQSValue(std::uint16_t{65535})},
        StoreCase{"U16", qftWord, TQSValue("12"), "00012", TQSValue(std::uint16_t{12})},
        StoreCase{"S16", qftSmallInt, TQSValue(-5), "32763", TQSValue(std::int16_t{-5})},
        StoreCase{"S16", qftSmallInt, TQSValue(32767), "65535", TQSValue(std::int16_t{32767})},
        // Both 32-bit types store the unsigned bit pattern and read every
        // value back, including those of 2^31 and above.
        StoreCase{"U32", qftLongWord, TQSValue(std::uint32_t{4294967295u}), "4294967295",
                  TQSValue(std::uint32_t{4294967295u})},
        StoreCase{"U32", qftLongWord, TQSValue(std::uint32_t{2147483648u}), "2147483648",
                  TQSValue(std::uint32_t{2147483648u})},
        StoreCase{"U32", qftLongWord, TQSValue(12), "0000000012", TQSValue(std::uint32_t{12})},
        StoreCase{"S32", qftInteger, TQSValue(-5), "4294967291", TQSValue(std::int32_t{-5})},
        StoreCase{"S32", qftInteger, TQSValue(-2147483647 - 1), "2147483648",
                  TQSValue(std::int32_t{-2147483647 - 1})},
        StoreCase{"S32", qftInteger, TQSValue(2147483647), "2147483647", TQSValue(std::int32_t{2147483647})},
        StoreCase{"Resolution(010)", qftText, TQSValue("1024x768ab"), "1024x768ab", TQSValue("1024x768ab")},
        StoreCase{"Resolution(010)", qftText, TQSValue("1024x768abc"), "1024x768ab", TQSValue("1024x768ab")},
        StoreCase{"Resolution(010)", qftText, TQSValue("EN"), "EN        ", TQSValue("EN")},
        StoreCase{"Resolution(010)", qftText, TQSValue(42), "42        ", TQSValue("42")},
        StoreCase{"Resolution(010)", qftText, TQSValue(true), "True      ", TQSValue("True")}),
    // The field's declared name and the text it stores, letters and digits
    // only, and the row: "U8Stored044_5".
    [](const ::testing::TestParamInfo<StoreCase>& info) {
      // gtest test names may hold only letters, digits and underscores, so the punctuation and
      // spaces are dropped. The index keeps rows 20 and 21, which both store "1024x768ab", from
      // colliding.
      std::string name;
      for (char c : std::string(info.param.declaredName) + "Stored" + info.param.storedText) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      }
      return name + "_" + std::to_string(info.index);
    });

TEST(FieldDefaults, NewRecordHoldsEachTypesDefaultText) {
  TQuillstack db;
  TQuillstackTable* t = db.CreateTable("T");
  const std::pair<const char*, TQSFieldType> fields[] = {
      {"B", qftBoolean}, {"U8", qftByte},     {"S8", qftShortInt}, {"U16", qftWord},     {"S16", qftSmallInt},
      {"U32", qftLongWord}, {"S32", qftInteger}, {"T(003)", qftText},  {"R", qftRawData}};
  for (const auto& [name, type] : fields) t->AddField(name, type);
  t->New();
  // The raw descriptor is ten size digits, '$', the address digits, '$' and a flag letter. A new
  // record holds size 0, address 0 and flag T.
  const std::string descriptor = "0000000000$" + std::string(kRawDataAddressDigits, '0') + "$T";
  // Each default is the stored form of zero: ShortInt 128 and SmallInt 32768 because of their
  // offsets, and the text field is three spaces for width 3.
  EXPECT_EQ(t->FSelection(), "0\xFF" "000\xFF" "128\xFF" "00000\xFF" "32768\xFF" "0000000000\xFF"
                             "0000000000\xFF" "   \xFF" + descriptor + "\xFF");
  // The Boolean default "0" is neither "T" nor "F" and reads as false.
  EXPECT_EQ(test::Get(*t, "B"), TQSValue(false));
  EXPECT_EQ(test::Get(*t, "S8"), TQSValue(std::int8_t{0}));
  EXPECT_EQ(test::Get(*t, "S16"), TQSValue(std::int16_t{0}));
  EXPECT_EQ(test::Get(*t, "T"), TQSValue(""));
}

TEST(FieldDefaults, RawDataDescriptorIsAsWideAsAPointer) {
  // 10 size digits, two '$' and one flag character make 13, plus two hex digits per pointer byte,
  // so 29 on a 64-bit platform.
  EXPECT_EQ(kRawDataWidth, 13 + 2 * static_cast<int>(sizeof(void*)));
  TQuillstack db;
  TQuillstackTable* t = db.CreateTable("T");
  t->AddField("R", qftRawData);
  EXPECT_EQ(t->Fields()[0].Width, kRawDataWidth);
  // An address above 4 GiB survives the descriptor on 64-bit platforms.
  if constexpr (sizeof(void*) == 8) {
    void* high = reinterpret_cast<void*>(std::uintptr_t{0x7FFF12345678ABCD});
    t->New();
    t->SetFieldRawData("R", high, false, 3);
    // The address is written as upper-case hex in full width. Passing false gives flag F, and
    // reading the field parses the address back to the same pointer.
    EXPECT_EQ(t->FSelection(), "0000000003$7FFF12345678ABCD$F\xFF");
    EXPECT_EQ(t->GetFieldRawData("R"), high);
    EXPECT_EQ(t->GetRawDataSize("R"), 3);
  }
}

}  // namespace
}  // namespace pp::qs
