// The report parameter table after load, and the built-in colour schemes.

#include "VDBReportParamDtls.h"
#include "VROColourSchemes.h"

#include <gtest/gtest.h>

#include <string>

using namespace KOLVEX;
using VRO::CColour;

namespace {

// Checks constant tables against literal values: the report parameters, the rule for which of them
// need an issue view, and the colour schemes. The lookup walks the parameter table up to its
// rptEnd row, skips rows without an XML name and compares the text, not the pointers. It returns a
// row inside the table, or null for an unknown name, so callers assert before they read it.
// Nothing here changes the tables, and the tests can run in any order.
const VDB::TReportParamDtls* ByXMLName(const wchar_t* pszName)
{
  for (const VDB::TReportParamDtls* pRow = VDB::s_atReportParamDtls; pRow->eType != VDB::rptEnd; ++pRow)
    if (pRow->pszXMLName != nullptr && std::wstring(pRow->pszXMLName) == pszName)
      return pRow;
  return nullptr;
}

TEST(ReportParams, TableAndIssueViewRule)
{
  int nRows = 0;
  while (VDB::s_atReportParamDtls[nRows].eType != VDB::rptEnd)
    ++nRows;
  // The count leaves out the end marker, which therefore sits at index 21 and is read on the next
  // line.
  EXPECT_EQ(nRows, 21);
  EXPECT_EQ(VDB::s_atReportParamDtls[21].nOfferedIn, 0u);

  const VDB::TReportParamDtls* pField = ByXMLName(L"issuefield");
  ASSERT_NE(pField, nullptr);
  EXPECT_EQ(pField->eType, VDB::rptIssueField);
  // Both sides are pointers, so this compares addresses: the row has to use this very constant,
  // not another string with the same text.
  EXPECT_EQ(pField->pszXMLName, VDB::PSZ_XML_ISSUEFIELD_REFID);
  EXPECT_EQ(pField->nIsIssueFieldValue, 1u);
  const VDB::TReportParamDtls* pState = ByXMLName(L"state");
  ASSERT_NE(pState, nullptr);
  // Wrapped in a wstring to compare the characters. The double space is part of the expected text.
  EXPECT_EQ(std::wstring(pState->pszDescription), L"The reference from which  the issue is identified");
  EXPECT_EQ(pState->nIssueField, -2);

  EXPECT_FALSE(VDB::ReportParamTypeNeedsIssueView(VDB::rptIssueRef));
  EXPECT_TRUE(VDB::ReportParamTypeNeedsIssueView(VDB::rptTime));
  // Cast from a bare number, so the rule is checked for the value itself, whatever the enumeration
  // calls it.
  EXPECT_FALSE(VDB::ReportParamTypeNeedsIssueView(static_cast<VDB::TReportParamType>(0x6)));
  EXPECT_FALSE(VDB::ReportParamTypeNeedsIssueView(VDB::rptChangeset));
}

// Only the two colours differ between styles; face, style, weight, underline and brush are
// expected to be the same in all twelve, four for each of the three font schemes.
void ExpectStyle(const VRO::CFontsInfo& style, CColour text, CColour background)
{
  EXPECT_TRUE(style.GetTextColour() == text);
  EXPECT_TRUE(style.GetBackgroundColour() == background);
  EXPECT_EQ(style.GetFace(), VCM::CString(L"Courier New"));
  EXPECT_EQ(style.GetStyle(), 90);
  EXPECT_EQ(style.GetWeight(), 90);
  EXPECT_FALSE(style.IsUnderlined());
  EXPECT_EQ(style.GetBrushStyle(), 100);
}

// Seven is three font schemes plus four change schemes, each group with its own table because the
// structures differ.
TEST(ColourSchemes, AllSeven)
{
  const CColour black(0, 0, 0), white(255, 255, 255), grey(192, 192, 192), purple(64, 0, 64);
  struct
  {
    const VRO::TCompareFonts* pScheme;
    // Pairs of text and background for Matching, Changed, Added and Missing, in that order. In the
    // classic scheme entries 2 and 3 are therefore Changed: blue on white.
    CColour aColours[8];
  } aFonts[] = {
    {&VRO::s_tCompDefaultFontsScheme,
     {black, white, black, CColour(129, 180, 235), black, CColour(176, 223, 186), black, CColour(240, 240, 240)}},
    {&VRO::s_tCompClassicFontsScheme,
     {black, white, CColour(0, 0, 255), white, CColour(255, 0, 0), white, CColour(255, 0, 0), white}},
    {&VRO::s_tCompGrayFontsScheme, {black, white, purple, grey, purple, grey, purple, grey}},
  };
  for (const auto& s : aFonts)
  {
    ExpectStyle(s.pScheme->Matching, s.aColours[0], s.aColours[1]);
    ExpectStyle(s.pScheme->Changed, s.aColours[2], s.aColours[3]);
    ExpectStyle(s.pScheme->Added, s.aColours[4], s.aColours[5]);
    ExpectStyle(s.pScheme->Missing, s.aColours[6], s.aColours[7]);
  }

  struct
  {
    const VRO::TChangeColours* pScheme;
    // In the order of the five checks in the loop below: BeingChanged, ChangedByOthers,
    // LockedByOthers, Conflict, OutOfDate. A new row has to keep to it, since only the position
    // links a colour to its member.
    CColour aColours[5];
  } aChanges[] = {
    {&VRO::s_tDefaultChangeColourScheme,
     {CColour(158, 255, 61), CColour(61, 206, 255), CColour(242, 127, 255), CColour(255, 135, 99),
      CColour(210, 230, 250)}},
    {&VRO::s_tClassicChangeColourScheme, {white, white, white, CColour(255, 135, 99), grey}},
    {&VRO::s_tPastelChangeColourScheme,
     {CColour(198, 255, 140), CColour(210, 230, 250), CColour(255, 255, 128), CColour(255, 135, 99),
      CColour(244, 199, 254)}},
    {&VRO::s_tDarkChangeColourScheme,
     {CColour(0, 128, 0), CColour(0, 64, 128), CColour(255, 128, 0), CColour(128, 0, 0), CColour(128, 0, 128)}},
  };
  for (const auto& s : aChanges)
  {
    EXPECT_TRUE(s.pScheme->BeingChanged == s.aColours[0]);
    EXPECT_TRUE(s.pScheme->ChangedByOthers == s.aColours[1]);
    EXPECT_TRUE(s.pScheme->LockedByOthers == s.aColours[2]);
    EXPECT_TRUE(s.pScheme->Conflict == s.aColours[3]);
    EXPECT_TRUE(s.pScheme->OutOfDate == s.aColours[4]);
  }
}

} // namespace
