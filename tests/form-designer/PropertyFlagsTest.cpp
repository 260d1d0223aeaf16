// Flag properties turned into XRC flag texts and switched on again.

#include "VWEProperties.h"

#include <gtest/gtest.h>

#include <functional>

using KOLVEX::VCM::CArray;
using KOLVEX::VCM::CString;
using KOLVEX::VWE::CProperties;
using KOLVEX::VWE::CPropertyNode;

namespace {

CArray<CString> Strings(std::initializer_list<const wchar_t*> texts)
{
  CArray<CString> strings;
  for (const wchar_t* pszText : texts)
    strings.Add(pszText);
  return strings;
}

wxArrayInt Ints(std::initializer_list<int> values)
{
  wxArrayInt ints;
  for (int n : values)
    ints.Add(n);
  return ints;
}

// nSelected is one index, 0 to 3, into the labels, values and wx names alike, so the three lists
// must stay in the same order. Index 3 is Expand on both axes. A name other than "Align H" gets
// the vertical table.
void AddAlign(CProperties& set, const wchar_t* pszName, int nSelected)
{
  if (CString(pszName) == L"Align H")
    set.AddStringArrayProperty(L"Layout", pszName, L"", Strings({L"Align Left", L"Align Right", L"Alight Centre", L"Expand"}),
                               nSelected, Ints({0, 0x200, 0x100, 0x2000}),
                               Strings({L"wxALIGN_LEFT", L"wxALIGN_RIGHT", L"wxALIGN_CENTER_HORIZONTAL", L"wxEXPAND"}));
  else
    set.AddStringArrayProperty(L"Layout", pszName, L"", Strings({L"Align Top", L"Align Bottom", L"Alight Centre", L"Expand"}),
                               nSelected, Ints({0, 0x400, 0x800, 0x2000}),
                               Strings({L"wxALIGN_TOP", L"wxALIGN_BOTTOM", L"wxALIGN_CENTER_VERTICAL", L"wxEXPAND"}));
}

// The sizer-item properties of a child, as its parent's alignment code gives them.
void AddLayout(CProperties& set, bool bAlignH, bool bAlignV, int nH, int nV, bool bTop, bool bBottom, bool bLeft, bool bRight)
{
  // Nodes added while this is on are marked as sizer-item nodes, and the mark decides whether a
  // flag goes into GetSizerItemFlags or GetStyleFlags.
  set.SetAddingSizerItem(true);
  set.AddNumericProperty(L"Layout", L"Border Width", L"", 5);
  set.AddNumericProperty(L"Layout", L"Stretch Factor", L"", 0);
  if (bAlignH)
    AddAlign(set, L"Align H", nH);
  if (bAlignV)
    AddAlign(set, L"Align V", nV);
  // Top, bottom, left, right is the order in which four set sides are folded into wxALL; the case
  // with the sides in another order keeps its four names.
  set.AddBoolProperty(L"Layout", L"Border Top", L"", L"wxTOP", bTop);
  set.AddBoolProperty(L"Layout", L"Border Bottom", L"", L"wxBOTTOM", bBottom);
  set.AddBoolProperty(L"Layout", L"Border Left", L"", L"wxLEFT", bLeft);
  set.AddBoolProperty(L"Layout", L"Border Right", L"", L"wxRIGHT", bRight);
  set.AddBoolProperty(L"Layout", L"Shaped", L"", L"wxSHAPED", false);
  set.AddBoolProperty(L"Layout", L"Fixed Min Size", L"", L"wxFIXED_MINSIZE", false);
  // Without this, nodes that AddStyles puts into the same set would be marked too, and their flags
  // would move to the sizer-item text.
  set.SetAddingSizerItem(false);
}

// nBorder is an index from 0 to 6 into the three border lists.
void AddStyles(CProperties& set, int nBorder, bool bTransparent, bool bWants, bool bVScroll, bool bHScroll)
{
  set.AddStringArrayProperty(L"Styles", L"Border", L"",
                             Strings({L"Default Border", L"No Border", L"Static Border", L"Simple Border", L"Raised Border",
                                      L"Sunken Border", L"Double Border"}),
                             nBorder, Ints({0, 0x200000, 0x1000000, 0x2000000, 0x4000000, 0x8000000, 0x10000000}),
                             Strings({L"wxBORDER_DEFAULT", L"wxNO_BORDER", L"wxSTATIC_BORDER", L"wxSIMPLE_BORDER",
                                      L"wxRAISED_BORDER", L"wxSUNKEN_BORDER", L"wxDOUBLE_BORDER"}));
  set.AddStringProperty(L"Styles", L"Label", L"", L"OK");
  // The wx name is empty on purpose for the cases below: when this property is true it can add an
  // empty piece to the style text, and an empty piece read back can switch it on.
  set.AddBoolProperty(L"Styles", L"Background Transparent", L"", L"", bTransparent);
  set.AddBoolProperty(L"Styles", L"Wants Characters", L"", L"wxWANTS_CHARS", bWants);
  set.AddBoolProperty(L"Styles", L"Vertical Scrollbar", L"", L"wxVSCROLL", bVScroll);
  set.AddBoolProperty(L"Styles", L"Horizontal Scrollbar", L"", L"wxHSCROLL", bHScroll);
}

// Ignores the result of the lookup, so an inactive node is returned as well; null means the name
// is not in the set. Passing false leaves the processed mark alone.
CPropertyNode* Node(CProperties& set, const wchar_t* pszName)
{
  CPropertyNode* pNode = nullptr;
  set.GetPropertyByName(pszName, pNode, false);
  return pNode;
}

} // namespace

TEST(PropertyFlags, SizerItemAndStyleTexts)
{
  // Each case fills a new set and names both texts, so a flag that lands in the wrong one fails
  // too. Index 0 behaves differently by property: Align Left is written as wxALIGN_LEFT, while
  // Default Border writes nothing. Expand comes out as wxGROW, once for each axis that has it.
  // With Sunken Border, Background Transparent and Vertical Scrollbar on, the pieces are
  // "wxSUNKEN_BORDER", "" and "wxVSCROLL", which join to a text with "||" in the middle.
  const struct
  {
    const char* pszCase;
    std::function<void(CProperties&)> fill;
    const wchar_t* pszSizerItem;
    const wchar_t* pszStyle;
  } aCases[] = {
    {"vertical child, expand, four sides",
     [](CProperties& s) { AddLayout(s, true, false, 3, 0, true, true, true, true); }, L"wxGROW|wxALL", L""},
    {"align left, top and left", [](CProperties& s) { AddLayout(s, true, false, 0, 0, true, false, true, false); },
     L"wxALIGN_LEFT|wxTOP|wxLEFT", L""},
    {"all false, index 0", [](CProperties& s) { AddLayout(s, true, false, 0, 0, false, false, false, false); },
     L"wxALIGN_LEFT", L""},
    {"grid child expand both", [](CProperties& s) { AddLayout(s, true, true, 3, 3, false, false, false, false); },
     L"wxGROW|wxGROW", L""},
    {"sides out of order stay", [](CProperties& s) {
       // Left comes first here, so although all four sides are set the text lists them in the
       // order they were added.
       s.SetAddingSizerItem(true);
       s.AddBoolProperty(L"Layout", L"Border Left", L"", L"wxLEFT", true);
       s.AddBoolProperty(L"Layout", L"Border Top", L"", L"wxTOP", true);
       s.AddBoolProperty(L"Layout", L"Border Bottom", L"", L"wxBOTTOM", true);
       s.AddBoolProperty(L"Layout", L"Border Right", L"", L"wxRIGHT", true);
     }, L"wxLEFT|wxTOP|wxBOTTOM|wxRIGHT", L""},
    {"no sizer-item node", [](CProperties& s) { AddStyles(s, 0, false, false, false, false); }, L"", L""},
    {"sunken and vertical", [](CProperties& s) { AddStyles(s, 5, false, false, true, false); }, L"",
     L"wxSUNKEN_BORDER|wxVSCROLL"},
    {"transparent leaves an empty piece", [](CProperties& s) { AddStyles(s, 5, true, false, true, false); }, L"",
     L"wxSUNKEN_BORDER||wxVSCROLL"},
    {"only transparent", [](CProperties& s) { AddStyles(s, 0, true, false, false, false); }, L"", L""},
    {"default border alone", [](CProperties& s) { AddStyles(s, 0, false, false, false, false); }, L"", L""},
    {"both kinds in one set", [](CProperties& s) {
       // Only the vertical alignment is added, at index 1, which gives wxALIGN_BOTTOM; index 1 of
       // the borders gives wxNO_BORDER. The two helpers share one set to show that the marking
       // keeps the texts apart.
       AddLayout(s, false, true, 0, 1, false, false, false, false);
       AddStyles(s, 1, false, true, false, true);
     }, L"wxALIGN_BOTTOM", L"wxNO_BORDER|wxWANTS_CHARS|wxHSCROLL"},
    {"empty set", [](CProperties&) {}, L"", L""},
  };
  for (const auto& c : aCases)
  {
    CProperties set;
    c.fill(set);
    EXPECT_EQ(set.GetSizerItemFlags(), c.pszSizerItem) << c.pszCase;
    EXPECT_EQ(set.GetStyleFlags(), c.pszStyle) << c.pszCase;
  }
}

TEST(PropertyFlags, InactiveNodesStillCount)
{
  CProperties set;
  AddStyles(set, 0, false, false, true, false);
  // Deactivating changes the active flag and not the value, so the flag must survive in the text;
  // a hidden property would otherwise drop a style the window has.
  set.DeactivatePropertyByName(L"Vertical Scrollbar");
  EXPECT_EQ(set.GetStyleFlags(), L"wxVSCROLL");
}

TEST(PropertyFlags, NotebookTopTabsAddNothing)
{
  CProperties set;
  // The first choice has the value 0 and a wx name, yet wxNB_TOP is not written, unlike
  // wxALIGN_LEFT among the sizer-item flags.
  set.AddStringArrayProperty(L"Styles", L"Tabs", L"", Strings({L"Top", L"Bottom"}), 0, Ints({0, 0x20}),
                             Strings({L"wxNB_TOP", L"wxNB_BOTTOM"}));
  EXPECT_EQ(set.GetStyleFlags(), L"");
  // A named CString is needed because the call may rewrite its argument, as the next test shows.
  CString strFlags = L"wxNB_BOTTOM";
  set.TurnOnPropWithWXId(strFlags);
  EXPECT_EQ(set.GetStyleFlags(), L"wxNB_BOTTOM");
}

TEST(PropertyFlags, TurnOnRewritesTheTextAndSetsEveryExpand)
{
  CProperties set;
  // Everything starts at false or index 0, so each true value and each index 3 found below comes
  // from the flag text.
  AddLayout(set, true, true, 0, 0, false, false, false, false);
  CString strFlags = L"wxALL|wxGROW";
  set.TurnOnPropWithWXId(strFlags);
  // The caller's text is changed: wxALL is replaced by the four sides, right before left, and
  // wxGROW by wxEXPAND, the names the nodes carry. Both alignments list wxEXPAND, so the single
  // piece sets both to index 3.
  EXPECT_EQ(strFlags, L"wxTOP|wxBOTTOM|wxRIGHT|wxLEFT|wxEXPAND");
  for (const wchar_t* pszSide : {L"Border Top", L"Border Bottom", L"Border Left", L"Border Right"})
    EXPECT_TRUE(Node(set, pszSide)->m_bValue) << pszSide;
  EXPECT_FALSE(Node(set, L"Shaped")->m_bValue);
  for (const wchar_t* pszAlign : {L"Align H", L"Align V"})
  {
    EXPECT_EQ(Node(set, pszAlign)->m_nValue, 3) << pszAlign;
    // For a choice m_strValue holds the label and not the wx name, and it has to move together
    // with m_nValue.
    EXPECT_EQ(Node(set, pszAlign)->m_strValue, L"Expand") << pszAlign;
  }
}

TEST(PropertyFlags, TurnOnPiecesAreTrimmedAndEmptyPiecesMatchTheUnnamedYesNo)
{
  CProperties set;
  AddLayout(set, true, false, 0, 0, false, false, false, false);
  CString strFlags = L" wxTOP ";
  set.TurnOnPropWithWXId(strFlags);
  EXPECT_TRUE(Node(set, L"Border Top")->m_bValue);
  EXPECT_FALSE(Node(set, L"Border Bottom")->m_bValue);

  CProperties styles;
  AddStyles(styles, 0, true, false, false, false);
  // Leaves Background Transparent true, which is why the test sets it to false by hand before it
  // looks for the effect of an empty piece.
  styles.TurnOffAllFlags();
  styles.TurnOnPropWithWXId(strFlags = L"wxSUNKEN_BORDER");
  Node(styles, L"Background Transparent")->m_bValue = false;
  // The two leading bars give empty pieces, and an empty piece equals the empty wx name of
  // Background Transparent, so that property is switched on.
  styles.TurnOnPropWithWXId(strFlags = L"||wxVSCROLL");
  EXPECT_TRUE(Node(styles, L"Background Transparent")->m_bValue);
  EXPECT_TRUE(Node(styles, L"Vertical Scrollbar")->m_bValue);
  // Set two calls earlier and still there: switching flags on adds to the state and does not reset
  // what the text leaves out.
  EXPECT_EQ(Node(styles, L"Border")->m_strValue, L"Sunken Border");

  // Reset again so that the next two checks can tell whether an empty piece was seen.
  Node(styles, L"Background Transparent")->m_bValue = false;
  styles.TurnOnPropWithWXId(strFlags = L"wxHSCROLL|");
  EXPECT_FALSE(Node(styles, L"Background Transparent")->m_bValue) << "a trailing | yields no piece";
  EXPECT_TRUE(Node(styles, L"Horizontal Scrollbar")->m_bValue);
  CString strEmpty;
  styles.TurnOnPropWithWXId(strEmpty);
  EXPECT_FALSE(Node(styles, L"Background Transparent")->m_bValue) << "an empty text changes nothing";
  // A name that no node carries is passed over. The text below is therefore the sum of the earlier
  // calls, and it has no empty piece because Background Transparent is false by now.
  strFlags = L"wxNOTHING_KNOWN";
  styles.TurnOnPropWithWXId(strFlags);
  EXPECT_EQ(styles.GetStyleFlags(), L"wxSUNKEN_BORDER|wxVSCROLL|wxHSCROLL");
}

TEST(PropertyFlags, TurnOffAllFlags)
{
  CProperties set;
  // Nearly everything is switched on first, with both alignments and the border away from index 0,
  // so a value left untouched would show.
  AddLayout(set, true, true, 3, 2, true, true, true, true);
  AddStyles(set, 4, false, true, true, true);
  // An inactive node has to be switched off like the others; the walk below visits it too.
  set.DeactivatePropertyByName(L"Wants Characters");
  set.TurnOffAllFlags();
  int nCursor = 0;
  int nYesNo = 0;
  for (CPropertyNode* pNode = set.GetFirstProperty(nCursor); pNode != nullptr; pNode = set.GetNextProperty(nCursor))
  {
    if (pNode->m_eType == CPropertyNode::propBool)
    {
      ++nYesNo;
      // Background Transparent was added as false and ends as true: the yes/no with the empty wx
      // name is the exception, and the others end as false.
      EXPECT_EQ(pNode->m_bValue, pNode->m_strName == L"Background Transparent") << pNode->m_strName.ToUTF8String();
    }
    if (pNode->m_eType == CPropertyNode::propStringArray)
    {
      EXPECT_EQ(pNode->m_nValue, 0);
      EXPECT_EQ(pNode->m_strValue, pNode->m_astrChoices.GetAt(0));
    }
  }
  // Six come from AddLayout (four sides, Shaped, Fixed Min Size) and four from AddStyles, which
  // proves the walk reached them all.
  EXPECT_EQ(nYesNo, 10);
  // Strings and numbers carry no flag, so they keep their values.
  EXPECT_EQ(Node(set, L"Label")->m_strValue, L"OK");
  EXPECT_EQ(Node(set, L"Border Width")->m_nValue, 5);
}

TEST(PropertyFlags, ChoicesWithoutWXNamesAreLeftAlone)
{
  CProperties set;
  // The list of wx names is empty, so this choice stands for no flag. Switching flags off must not
  // move it from index 1 to 0, which would lose the chosen field.
  set.AddStringArrayProperty(L"Kolvex", L"Field", L"", Strings({L"", L"Priority"}), 1, Ints({-1, 3}), CArray<CString>());
  set.TurnOffAllFlags();
  EXPECT_EQ(Node(set, L"Field")->m_nValue, 1);
  EXPECT_EQ(set.GetStyleFlags(), L"");
}
