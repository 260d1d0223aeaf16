// Paths, time stamps, property sets and the records with constant equality.

#include "MCEProviderInfo.h"
#include "VCMArray.h"
#include "VCMDisplayIntegration.h"
#include "VCMFilePath.h"
#include "VCMProperties.h"
#include "VCMTimestamp.h"

#include <gtest/gtest.h>

using namespace KOLVEX;
using VCM::CArray;
using VCM::CFilePath;
using VCM::CProperties;
using VCM::CString;

// These tests pin down how small value types compare and convert: paths go in as text and come out
// through GeneratePath, stamps tell unset from zero, and property sets give back a value only
// under the type it was stored with. The last test covers records whose comparison gives a
// constant answer, which shapes what CArray's equality and Find report.
TEST(FilePath, ParseAndGenerate)
{
  struct TCase
  {
    const wchar_t* pszIn;
    const wchar_t* pszOut;
  } cases[] = {
    {L"/home/u/x.txt", L"/home/u/x.txt"}, {L"a\\b\\c", L"a/b/c"}, {L"a//b/./c/", L"a/b/c"},
    {L"", L""},                           {L"/", L"/"},           {L"../up", L"../up"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(CFilePath(wxString(c.pszIn)).GeneratePath(), CString(c.pszOut)) << c.pszIn;
  // Items are kept apart from their separator, so the path can be written out with another one.
  EXPECT_EQ(CFilePath(wxString(L"a/b")).GeneratePath(L'\\'), CString(L"a\\b"));
}

TEST(FilePath, EqualityIsExact)
{
  EXPECT_TRUE(CFilePath(wxString(L"a/b")) == CFilePath(wxString(L"a\\b")));
  EXPECT_FALSE(CFilePath(wxString(L"a/b")) == CFilePath(wxString(L"a/B")));
  EXPECT_FALSE(CFilePath(wxString(L"/a")) == CFilePath(wxString(L"a")));
  EXPECT_TRUE(CFilePath(nullptr) == CFilePath());
  EXPECT_TRUE(CFilePath().IsEmpty());
}

TEST(Timestamp, UnsetAndSet)
{
  VCM::CTimestamp unset;
  EXPECT_FALSE(unset.IsSet());
  VCM::CTimestamp t(1700000000);
  EXPECT_TRUE(t.IsSet());
  EXPECT_EQ(t.GetUTC(), 1700000000);
  EXPECT_TRUE(t == VCM::CTimestamp(1700000000));
  EXPECT_FALSE(t == unset);
  // Zero is a real time, the start of 1970, and must not stand for unset.
  EXPECT_FALSE(VCM::CTimestamp(0) == unset);
}

TEST(Properties, TypedValuesAndEquality)
{
  CProperties a;
  a.SetInt(2, -7);
  a.SetString(1, CString(L"ab"));
  a.SetBool(3, true);
  // 0xBEEF is 48879, above the signed 16-bit limit of 32767, so a value passed through a signed
  // type would come back changed.
  a.SetU16(4, 0xBEEF);

  int32_t n = 0;
  uint16_t u = 0;
  bool b = false;
  CString s;
  EXPECT_TRUE(a.GetInt(2, n));
  EXPECT_EQ(n, -7);
  EXPECT_TRUE(a.GetU16(4, u));
  EXPECT_EQ(u, 0xBEEF);
  EXPECT_TRUE(a.GetBool(3, b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(a.GetString(1, s));
  EXPECT_EQ(s, CString(L"ab"));

  // The sentinel 99 must survive both failures, the missing key 9 and the key 4 of another type,
  // so a caller's default stays intact.
  n = 99;
  EXPECT_FALSE(a.GetInt(9, n));
  EXPECT_FALSE(a.GetInt(4, n)) << "a u16 value is not an int";
  EXPECT_EQ(n, 99);

  CProperties c;
  c.SetU16(4, 0xBEEF);
  c.SetBool(3, true);
  c.SetString(1, CString(L"ab"));
  c.SetInt(2, -7);
  EXPECT_TRUE(a == c) << "insertion order must not matter";
  c.SetString(1, CString(L"aB"));
  EXPECT_TRUE(a != c);
}

// A set keeps no types: a value is text when it reads as clean UTF-8.
TEST(Properties, FindStringSearchesTheTextValues)
{
  CProperties fields;
  fields.SetString(1, L"Crash on Start");
  fields.SetString(2, L"line one\nline two");
  // Three of the integer's bytes are the codes of A, B and C and the fourth is zero. The "ABC" row
  // below expects them not to be found as text.
  fields.SetInt(3, 0x00414243);
  fields.SetBool(4, true);
  struct TRow
  {
    const wchar_t* pszText;
    // bWhole requires the entire value to match: "crash on start" is found with case ignored, but
    // "crash" alone is not.
    bool bWhole, bIgnoreCase, bFound;
  } rows[] = {{L"on st", false, true, true},   {L"ON ST", false, true, true},   {L"ON ST", false, false, false},
              {L"two", false, true, true},     {L"ABC", false, true, false},    {L"crash on start", true, true, true},
              {L"crash", true, true, false},   {L"missing", false, true, false}};
  for (const TRow& row : rows)
    EXPECT_EQ(fields.FindStringInProperties(row.pszText, row.bWhole, row.bIgnoreCase), row.bFound)
      << VCM::CString(row.pszText).ToUTF8String() << " " << row.bWhole << row.bIgnoreCase;
  EXPECT_FALSE(CProperties().FindStringInProperties(L"", false, true)) << "no text value at all";
}

TEST(ConstantEqualityRecords, ProviderInfoAndDisplayIntegration)
{
  // Providers are never equal and always different: only empty arrays match.
  CArray<MCE::TProviderInfo> p;
  p.Add(MCE::TProviderInfo());
  // Even an array compared with itself is unequal once it holds one provider, so equality cannot
  // be used to detect that nothing changed.
  EXPECT_FALSE(p == p);
  EXPECT_FALSE(p.Find(p[0]));
  EXPECT_TRUE(CArray<MCE::TProviderInfo>() == CArray<MCE::TProviderInfo>());

  // Display integrations never differ: arrays of one count always match.
  CArray<VCM::TDisplayIntegration> a, b;
  VCM::TDisplayIntegration one;
  one.nStreamID = 1;
  one.strText = L"one";
  VCM::TDisplayIntegration two;
  two.nStreamID = 2;
  a.Add(one);
  b.Add(two);
  EXPECT_TRUE(a == b);
  // Find misses the very record that was added, so a match between arrays says nothing about
  // finding an element.
  EXPECT_FALSE(a.Find(one));
  b.Add(two);
  EXPECT_FALSE(a == b);
}
