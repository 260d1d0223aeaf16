// Texts across the interface, in a program that set its locale from the
// environment (C.UTF-8) and in one that never did ("C").

#include "SdkFixture.h"
#include "SdkTestExports.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

using namespace KOLVEX;

namespace {

// Copies wide texts out through KVX_TestCopyText and sends them back in through KVX_TestExport,
// checking the bytes on the way out and the wide text that reaches the core. Each Texts case sets
// its locale first and runs once per locale, so the same UTF-8 bytes are required under both. The
// copied block belongs to the caller, who frees it.
struct TTextCase
{
  const wchar_t* pszWide;
  const char* pszBytes;
};

// U+00EF takes two bytes (c3 af) and U+2713 three. The empty row keeps an empty text distinct from
// a null one.
const TTextCase TEXTS[] = {
  {L"", ""},
  {L"Demo", "Demo"},
  {L"d\u00efr", "d\xc3\xafr"},
  {L"\u65e5\u672c", "\xe6\x97\xa5\xe6\x9c\xac"},
  {L"\u2713", "\xe2\x9c\x93"},
};

const char* const LOCALES[] = {"C.UTF-8", "C"};

class Texts : public TEST::CSdkFixture, public ::testing::WithParamInterface<const char*>
{
};

} // namespace

TEST_P(Texts, OutComeAsTheirBytesEachInABlockOfItsOwn)
{
  TEST::CCLocale locale(GetParam());
  for (const TTextCase& row : TEXTS)
  {
    const KVXChar* pszFirst = nullptr;
    const KVXChar* pszSecond = nullptr;
    ASSERT_EQ(TEST::KVX_TestCopyText(Connection(0), row.pszWide, &pszFirst), kvxSuccess);
    ASSERT_EQ(TEST::KVX_TestCopyText(Connection(0), row.pszWide, &pszSecond), kvxSuccess);
    ASSERT_NE(pszFirst, nullptr) << row.pszBytes;
    EXPECT_STREQ(pszFirst, row.pszBytes);
    // Equal texts still need separate blocks: both are freed below.
    EXPECT_NE(pszFirst, pszSecond);
    std::free(const_cast<KVXChar*>(pszFirst));
    std::free(const_cast<KVXChar*>(pszSecond));
  }
}

TEST_P(Texts, AMissingSourceIsTheOnlyNull)
{
  TEST::CCLocale locale(GetParam());
  // Starts non-null, so the null expected below must have been written by the call.
  const KVXChar* pszOut = "unchanged";
  ASSERT_EQ(TEST::KVX_TestCopyText(Connection(0), nullptr, &pszOut), kvxSuccess);
  EXPECT_EQ(pszOut, nullptr);
}

TEST_P(Texts, StayReadableAfterTheirConnectionIsDestroyed)
{
  TEST::CCLocale locale(GetParam());
  KVX_ConnHandle hConnection = TEST::MakeConnection();
  const KVXChar* pszOut = nullptr;
  ASSERT_EQ(TEST::KVX_TestCopyText(hConnection, L"d\u00efr", &pszOut), kvxSuccess);
  TEST::KVX_TestDestroy(hConnection);
  EXPECT_STREQ(pszOut, "d\xc3\xafr");
  std::free(const_cast<KVXChar*>(pszOut));
}

TEST_P(Texts, InReadAsTheWideTextAndOutThenInGivesItBack)
{
  TEST::CCLocale locale(GetParam());
  for (const TTextCase& row : TEXTS)
  {
    const KVXChar* pszOut = nullptr;
    ASSERT_EQ(TEST::KVX_TestCopyText(Connection(0), row.pszWide, &pszOut), kvxSuccess);
    // The list grows with each export, so it is emptied to make index 0 this row's text.
    TEST::CoreTexts().clear();
    EXPECT_EQ(TEST::KVX_TestExport(Connection(0), pszOut, 0), kvxSuccess);
    ASSERT_EQ(TEST::CoreTexts().size(), 1u);
    EXPECT_EQ(TEST::CoreTexts()[0], std::wstring(row.pszWide)) << row.pszBytes;
    std::free(const_cast<KVXChar*>(pszOut));
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, Texts, ::testing::ValuesIn(LOCALES),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // GoogleTest takes only letters, digits and underscores here, so
                           // "C.UTF-8" is renamed.
                           return std::string(info.param) == "C" ? std::string("C") : std::string("CUtf8");
                         });

class TextsIn : public TEST::CSdkFixture
{
};

TEST_F(TextsIn, BytesNoReadingFitsFailTheExportAndNeverReachTheCoreAsEmpty)
{
  TEST::CCLocale locale("C");
  // The bytes 0xff and 0xfe never occur in UTF-8.
  EXPECT_EQ(TEST::KVX_TestExport(Connection(0), "\xff\xfe", 0), kvxFailure);
  EXPECT_EQ(Record(0)->tErrorType, kvxExceptOther);
  EXPECT_TRUE(TEST::CoreTexts().empty());
}
