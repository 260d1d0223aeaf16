// Every kind of control and sizer through the XRC text and back, and the
// set of values the writer reads of each kind against the full set.

#include "CanvasHarness.h"
#include "VWEProperties.h"
#include "XrcForms.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/colour.h>

#include <sstream>
#include <string>
#include <vector>

using KOLVEX::TEST::Apply;
using KOLVEX::TEST::BuildEveryKind;
using KOLVEX::TEST::CCanvasFixture;
using KOLVEX::TEST::FindFirst;
using KOLVEX::TEST::Load;
using KOLVEX::TEST::Xrc;
using KOLVEX::VCM::CString;
using KOLVEX::VWE::CCtrlBase;
using KOLVEX::VWE::CPropertyNode;

namespace {

CString PropertyText(CCtrlBase* pCtrl, const wchar_t* pszName)
{
  KOLVEX::VWE::CProperties properties;
  pCtrl->GetProperties(properties);
  CPropertyNode* pNode = nullptr;
  if (!properties.GetPropertyByName(pszName, pNode, false))
    return L"(none)";
  if (pNode->m_eType == CPropertyNode::propFont)
    return pNode->m_tFont.GetNativeFontInfoDesc();
  return pNode->m_strValue;
}


} // namespace

TEST(XrcReader, EveryKindRoundTrips)
{
  CCanvasFixture built;
  BuildEveryKind(built);
  const std::string strFirst = Xrc(built);
  CCanvasFixture back;
  Load(back, strFirst);
  EXPECT_EQ(Xrc(back), strFirst);
  EXPECT_EQ(KOLVEX::TEST::CheckInStep(back.Canvas()), "");
  for (int eKind = CCtrlBase::ctrlVerticalSizer; eKind <= CCtrlBase::ctrlHyperLink; ++eKind)
  {
    // A multi-line edit control is an edit control; the foreign ones come
    // back as foreign controls carrying the placeholders' names.
    if (eKind == CCtrlBase::ctrlMultiLineTextCtrl || eKind == CCtrlBase::ctrlForeignFiles ||
        eKind == CCtrlBase::ctrlForeignHistory)
      continue;
    EXPECT_NE(FindFirst(back.Root(), static_cast<CCtrlBase::TCtrlType>(eKind)), nullptr) << eKind;
  }
  // What the text does not carry is back at what a new control has.
  CCanvasFixture fresh;
  CCtrlBase* pTop = fresh.AddTopSizer();
  CCtrlBase* pNewButton = fresh.Add(pTop, CCtrlBase::ctrlButton);
  CCtrlBase* pButton = FindFirst(back.Root(), CCtrlBase::ctrlButton);
  EXPECT_EQ(PropertyText(pButton, L"Font"), PropertyText(pNewButton, L"Font"));
  EXPECT_EQ(PropertyText(pButton, L"Foreground Colour"), PropertyText(pNewButton, L"Foreground Colour"));
  EXPECT_EQ(PropertyText(FindFirst(back.Root(), CCtrlBase::ctrlStaticText), L"Alignment"), L"Align Left");
  EXPECT_FALSE(wxDynamicCast(FindFirst(back.Root(), CCtrlBase::ctrlCheckBox)->GetWindow(), wxCheckBox)->GetValue());
  EXPECT_NE(strFirst.find("<value>untitled</value>"), std::string::npos);
  EXPECT_NE(strFirst.find("<growablecols>0,2</growablecols>"), std::string::npos) << strFirst;
}

namespace {

std::string Utf8(const CString& strText)
{
  return strText.ToUTF8String();
}

std::string Texts(const KOLVEX::VCM::CArray<CString>& astrTexts)
{
  std::string strTexts;
  for (int i = 0; i < astrTexts.GetCount(); ++i)
    strTexts += Utf8(astrTexts.GetAt(i)) + ",";
  return strTexts;
}

// Everything of a set but the categories and the help texts, node by node
// in set order, and the two flag texts the writer stores.
std::string ValuesOf(const KOLVEX::VWE::CProperties& properties)
{
  std::string strValues;
  int nCursor = 0;
  for (CPropertyNode* p = properties.GetFirstProperty(nCursor); p != nullptr; p = properties.GetNextProperty(nCursor))
  {
    strValues += Utf8(p->m_strName) + " type " + std::to_string(p->m_eType) + " '" + Utf8(p->m_strValue) + "' " +
                 std::to_string(p->m_bValue) + " " + std::to_string(p->m_nValue) + " choices " + Texts(p->m_astrChoices) +
                 " ids " + Texts(p->m_astrChoiceWXIds) + " values " + std::to_string(p->m_anChoiceValues.size()) +
                 " colour " + (p->m_pColour != nullptr ? Utf8(CPropertyNode::ColourText(*p->m_pColour)) : "none") +
                 " font " + Utf8(p->m_tFont.IsOk() ? p->m_tFont.GetNativeFontInfoDesc() : wxString()) + " active " +
                 std::to_string(p->m_bActive) + " item " + std::to_string(p->m_bSizerItem) + "\n";
  }
  return strValues + "style " + Utf8(properties.GetStyleFlags()) + " item " + Utf8(properties.GetSizerItemFlags());
}

// The values set's lines less those of the properties the text does not
// hold: the font, the foreground colour, and the background colour of a
// transparent background.
std::string WrittenValuesOf(const KOLVEX::VWE::CProperties& values)
{
  const bool bTransparent = ValuesOf(values).find("Background Transparent type 1 '' 1") != std::string::npos;
  std::vector<std::string> astrLeftOut{"Font ", "Foreground Colour "};
  if (bTransparent)
    astrLeftOut.push_back("Background Colour ");
  std::string strKept;
  std::istringstream lines(ValuesOf(values));
  for (std::string strLine; std::getline(lines, strLine);)
  {
    bool bLeftOut = false;
    for (const std::string& strName : astrLeftOut)
      bLeftOut = bLeftOut || strLine.compare(0, strName.size(), strName) == 0;
    if (!bLeftOut)
      strKept += (strKept.empty() ? "" : "\n") + strLine;
  }
  return strKept;
}

void ExpectTheSameValues(CCtrlBase* pCtrl)
{
  KOLVEX::VWE::CProperties full;
  pCtrl->GetProperties(full);
  KOLVEX::VWE::CProperties values(KOLVEX::VWE::CProperties::keepValues);
  pCtrl->GetProperties(values);
  EXPECT_EQ(ValuesOf(values), ValuesOf(full)) << Utf8(pCtrl->GetName());
  KOLVEX::VWE::CProperties written(KOLVEX::VWE::CProperties::keepWritten);
  pCtrl->GetProperties(written);
  EXPECT_EQ(ValuesOf(written), WrittenValuesOf(values)) << Utf8(pCtrl->GetName());
  int nCursor = 0;
  for (CPropertyNode* p = values.GetFirstProperty(nCursor); p != nullptr; p = values.GetNextProperty(nCursor))
    EXPECT_TRUE(p->m_strCategory.empty() && p->m_strHelp.empty()) << Utf8(p->m_strName);
  int nPos = 0;
  for (CCtrlBase* pChild = pCtrl->GetFirstChild(nPos); pChild != nullptr; pChild = pCtrl->GetNextChild(nPos))
    ExpectTheSameValues(pChild);
}

} // namespace

// The writer reads each control through a set without categories and help
// texts: every kind's values, choices, flags and marks are the full set's,
// and of those the writer's own set leaves out only what the text does not
// hold (a background that is not transparent keeps its colour).
TEST(XrcWriter, EachKindsSetOfValuesHoldsWhatTheFullSetHolds)
{
  CCanvasFixture built;
  BuildEveryKind(built);
  CCtrlBase* pButton = FindFirst(built.Root(), CCtrlBase::ctrlButton);
  Apply(pButton, L"Background Transparent", [](CPropertyNode& n) { n.m_bValue = false; });
  Apply(pButton, L"Background Colour", [](CPropertyNode& n) { n.SetColour(new wxColour(255, 0, 0)); });
  ExpectTheSameValues(built.Root());
  CCanvasFixture back;
  Load(back, Xrc(built));
  ExpectTheSameValues(back.Root());
}
