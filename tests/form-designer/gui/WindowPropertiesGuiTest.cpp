// The properties every window shares, read from and applied to a real
// button, and the property grid that shows a set.

#include "VROIssueField.h"
#include "VWEFieldListSource.h"
#include "VWEProperties.h"
#include "WindowControls.h"

#include <gtest/gtest.h>

#include <wx/propgrid/propgrid.h>
#include <wx/tooltip.h>

#include <string>
#include <vector>

using KOLVEX::TEST::CFormFixture;
using KOLVEX::TEST::CTestButton;
using KOLVEX::VCM::CArray;
using KOLVEX::VCM::CString;
using KOLVEX::VWE::CCtrlBase;
using KOLVEX::VWE::CFieldListSource;
using KOLVEX::VWE::CProperties;
using KOLVEX::VWE::CPropertyNode;
namespace VDB = KOLVEX::VDB;
namespace VRO = KOLVEX::VRO;

namespace {

// Walks the set with one cursor that the first and next calls share, until a null node ends it,
// and copies the names out so that a whole listing can be compared in order with EXPECT_EQ. An
// empty set gives an empty vector.
std::vector<std::wstring> Names(const CProperties& properties)
{
  std::vector<std::wstring> names;
  int nCursor = 0;
  for (CPropertyNode* pNode = properties.GetFirstProperty(nCursor); pNode != nullptr;
       pNode = properties.GetNextProperty(nCursor))
    names.push_back(pNode->m_strName.ToStdWstring());
  return names;
}

// Hands out the set's own node, not a copy: an edit made through it is what a later Apply carries
// to the button. Callers dereference the result at once, so the name must be one that the set
// holds.
CPropertyNode* Node(CProperties& properties, const wchar_t* pszName)
{
  CPropertyNode* pNode = nullptr;
  // The last argument stays false because true marks the node as dealt with, and
  // UpdateFromProperties would then pass over it, as APropertyADerivedClassAppliedIsSkipped shows.
  properties.GetPropertyByName(pszName, pNode, false);
  return pNode;
}

CArray<VRO::TIssueField> Fields(std::initializer_list<std::pair<const wchar_t*, VDB::TIssueValueType>> fields)
{
  CArray<VRO::TIssueField> atFields;
  unsigned nId = 1;
  for (const auto& f : fields)
  {
    VRO::TIssueField tField;
    // IDs count from 1 in list order, so the third field of a list gets ID 3. The first test
    // relies on this when it checks the choice values of Field.
    tField.nID = nId++;
    tField.strName = f.first;
    tField.eValueType = f.second;
    atFields.Add(tField);
  }
  return atFields;
}

struct TButtonForm
{
  TButtonForm() : pButton(form.AddButton(form.AddBoxSizer(true))) {}

  // Each call reads the button anew into a set of its own. A set listed earlier does not follow
  // the control, so a test lists again after Apply to see what was really taken over.
  CProperties List()
  {
    CProperties properties;
    pButton->GetProperties(properties);
    return properties;
  }
  void Apply(CProperties& properties) { pButton->UpdateFromProperties(properties); }

  // The form must stay declared ahead of the pointer: members are initialised in declaration
  // order, and the initialiser of pButton already adds the sizer and the button to the form.
  CFormFixture form;
  CTestButton* pButton;
};

// The nine names that open the listing; the order counts, as the vectors are compared element by
// element.
const std::vector<std::wstring> LAYOUT = {L"Border Width", L"Stretch Factor", L"Align H",       L"Border Top",
                                          L"Border Bottom", L"Border Left",   L"Border Right", L"Shaped",
                                          L"Fixed Min Size"};
const std::vector<std::wstring> COMMON = {L"Border",          L"Label",             L"ToolTip",
                                          L"Background Transparent", L"Background Colour", L"Foreground Colour",
                                          L"Width",           L"Height",            L"Font",
                                          L"Wants Characters", L"Vertical Scrollbar", L"Horizontal Scrollbar"};

// Field, when the button has one to offer, stands between the two groups: 9 + 12 = 21 names
// without it, 22 with it.
std::vector<std::wstring> Expected(bool bField)
{
  std::vector<std::wstring> names = LAYOUT;
  if (bField)
    names.push_back(L"Field");
  names.insert(names.end(), COMMON.begin(), COMMON.end());
  return names;
}

} // namespace

TEST(WindowProperties, ListedInOrderWithTheFieldsThatSuit)
{
  TButtonForm t;
  EXPECT_EQ(Names(t.List()), Expected(false)) << "no source, no Field";
  // Three value types are offered but only the enumeration suits a button, so Title and Done must
  // not turn up among the choices.
  CFieldListSource source(Fields({{L"Title", VDB::issueValueString},
                                  {L"Done", VDB::issueValueBool},
                                  {L"Priority", VDB::issueValueEnumeration}}));
  t.form.m_tCanvas.m_pSource = &source;
  CProperties properties = t.List();
  EXPECT_EQ(Names(properties), Expected(true));
  CPropertyNode* pField = Node(properties, L"Field");
  // Asserted, not just expected, because the lines below index both entries: the empty choice for
  // no field, then Priority.
  ASSERT_EQ(pField->m_astrChoices.GetCount(), 2);
  EXPECT_EQ(pField->m_astrChoices.GetAt(0), L"");
  EXPECT_EQ(pField->m_astrChoices.GetAt(1), L"Priority");
  // The choice values run parallel to the labels: -1 belongs to the empty choice and 3 is the ID
  // that Fields gave to Priority as the third entry.
  EXPECT_EQ(pField->m_anChoiceValues[0], -1);
  EXPECT_EQ(pField->m_anChoiceValues[1], 3);
  // The node's value is a position among the choices, not a field ID: 0 is the empty choice while
  // nothing is bound, and once Priority is bound the last check of this test finds 1, not 3.
  EXPECT_EQ(pField->m_nValue, 0);
  EXPECT_EQ(pField->m_strCategory, L"Kolvex");
  EXPECT_EQ(pField->m_strHelp, L"The Field this control is connected too");
  EXPECT_EQ(Node(properties, L"Border")->m_strHelp, L"The style of boarder around the control");
  EXPECT_EQ(Node(properties, L"Label")->m_strValue, L"OK");
  EXPECT_EQ(Node(properties, L"ToolTip")->m_strValue, L"");
  // A size that was never set is listed as -1, not as the pixels the button takes up on screen.
  EXPECT_EQ(Node(properties, L"Width")->m_nValue, -1);
  EXPECT_EQ(Node(properties, L"Height")->m_nValue, -1);
  EXPECT_EQ(Node(properties, L"Width")->m_strCategory, L"Size");
  EXPECT_FALSE(Node(properties, L"Label")->m_bSizerItem);

  // This source has fields, but none that a button can be bound to, and that must look the same as
  // having no source at all.
  CFieldListSource none(Fields({{L"Title", VDB::issueValueString}, {L"Done", VDB::issueValueBool}}));
  t.form.m_tCanvas.m_pSource = &none;
  EXPECT_EQ(Names(t.List()), Expected(false)) << "no suitable field, no Field";
  t.form.m_tCanvas.m_pSource = &source;
  t.pButton->SetField(L"Priority");
  // Node takes a reference to a set that is not const, so the new listing is assigned to the
  // variable first. That also keeps the set alive while the returned pointer is read.
  EXPECT_EQ(Node(properties = t.List(), L"Field")->m_nValue, 1);
}

TEST(WindowProperties, SizeKeepsTheDefaultFlags)
{
  TButtonForm t;
  CProperties properties = t.List();
  // Only the width is edited. The height goes back as the -1 it was listed with, and must come out
  // as still the default.
  Node(properties, L"Width")->m_nValue = 200;
  t.Apply(properties);
  EXPECT_EQ(t.pButton->GetSize().x, 200);
  EXPECT_FALSE(t.pButton->IsDefaultWidth());
  EXPECT_TRUE(t.pButton->IsDefaultHeight());
  // The minimum size takes over just the dimension that was fixed: 200 for the width and -1,
  // meaning no minimum, for the height.
  EXPECT_EQ(t.pButton->GetMinSize(), wxSize(200, -1));
  properties = t.List();
  EXPECT_EQ(Node(properties, L"Width")->m_nValue, 200);
  EXPECT_EQ(Node(properties, L"Height")->m_nValue, -1);
}

TEST(WindowProperties, BorderStyleReplacesOnlyTheBorderBits)
{
  TButtonForm t;
  // One border bit and one bit outside the border mask are added, so the test can tell whether a
  // new border replaces the first and spares the second.
  t.pButton->SetWindowStyleFlag(t.pButton->GetWindowStyleFlag() | wxRAISED_BORDER | wxWANTS_CHARS);
  // Taken before the edit, as the value that the bits outside the mask are compared with
  // afterwards.
  const long nOthers = t.pButton->GetWindowStyleFlag() & ~wxBORDER_MASK;
  CProperties properties = t.List();
  EXPECT_EQ(Node(properties, L"Border")->m_strValue, L"Raised Border");
  EXPECT_TRUE(Node(properties, L"Wants Characters")->m_bValue);
  ASSERT_TRUE(Node(properties, L"Border")->SetChoice(L"Sunken Border"));
  t.Apply(properties);
  EXPECT_EQ(t.pButton->GetWindowStyleFlag() & wxBORDER_MASK, static_cast<long>(wxSUNKEN_BORDER));
  EXPECT_EQ(t.pButton->GetWindowStyleFlag() & ~wxBORDER_MASK, nOthers);
  properties = t.List();
  // wxVSCROLL is the top bit of a 32-bit word, 0x80000000. Had the style passed through a signed
  // 32-bit value on its way to a 64-bit long, it would arrive as 0xFFFFFFFF80000000; the mask
  // below picks out that upper half, which must be zero.
  Node(properties, L"Vertical Scrollbar")->m_bValue = true;
  t.Apply(properties);
  EXPECT_EQ(t.pButton->GetWindowStyleFlag() & 0xFFFFFFFF00000000L, 0) << "the top style bit spreads no further";
  EXPECT_NE(t.pButton->GetWindowStyleFlag() & wxVSCROLL, 0);
}

TEST(WindowProperties, ToolTipBackgroundAndField)
{
  TButtonForm t;
  CFieldListSource source(Fields({{L"Priority", VDB::issueValueEnumeration}}));
  t.form.m_tCanvas.m_pSource = &source;
  t.pButton->SetToolTip(L"old tip");
  CProperties properties = t.List();
  EXPECT_EQ(Node(properties, L"ToolTip")->m_strValue, L"old tip");
  Node(properties, L"ToolTip")->m_strValue = L"";
  ASSERT_TRUE(Node(properties, L"Field")->SetChoice(L"Priority"));
  // The colour only counts when the background is not transparent, so this flag has to be cleared
  // in the same set that brings the blue.
  Node(properties, L"Background Transparent")->m_bValue = false;
  wxColour tBlue(0, 0, 200);
  Node(properties, L"Background Colour")->SetColour(&tBlue);
  t.Apply(properties);
  EXPECT_EQ(t.pButton->GetToolTip(), nullptr) << "an empty tool tip removes it";
  EXPECT_EQ(t.pButton->GetField(), L"Priority");
  // Binding to a field also names the control after it. The qualified call asks the designer's
  // base class for that name.
  EXPECT_EQ(t.pButton->CCtrlBase::GetName(), L"Priority");
  EXPECT_EQ(t.pButton->GetBackgroundColour(), tBlue);

  properties = t.List();
  EXPECT_FALSE(Node(properties, L"Background Transparent")->m_bValue);
  Node(properties, L"Background Transparent")->m_bValue = true;
  wxColour tRed(200, 0, 0);
  // The red goes in together with the transparent flag, so the set contradicts itself on purpose:
  // the flag has to win over the colour.
  Node(properties, L"Background Colour")->SetColour(&tRed);
  ASSERT_TRUE(Node(properties, L"Field")->SetChoice(L""));
  t.Apply(properties);
  EXPECT_NE(t.pButton->GetBackgroundColour(), tRed) << "transparent ignores the colour";
  // UseBgCol tells whether a window has a background colour of its own. False shows that the blue
  // from the first round was dropped, not merely that the red was ignored.
  EXPECT_FALSE(t.pButton->UseBgCol());
  EXPECT_EQ(t.pButton->GetField(), L"") << "the empty choice unbinds";
  EXPECT_TRUE(Node(properties = t.List(), L"Background Transparent")->m_bValue);
}

TEST(WindowProperties, APropertyADerivedClassAppliedIsSkipped)
{
  TButtonForm t;
  CProperties properties = t.List();
  Node(properties, L"Label")->m_strValue = L"Changed";
  CPropertyNode* pNode = nullptr;
  // Passing true does what a derived class does when it handles a property itself: the node is
  // marked, and the base class's update then leaves the label at OK although the node says
  // Changed.
  EXPECT_TRUE(properties.GetPropertyByName(L"Label", pNode, true));
  t.Apply(properties);
  EXPECT_EQ(t.pButton->GetLabel(), L"OK");
}

TEST(PropertyGrid, AnEmptySetShowsOneCategory)
{
  CFormFixture form;
  CProperties properties;
  wxPropertyGrid* pGrid = properties.GetPropertyGrid(form.m_pFrame);
  wxPGProperty* pRoot = pGrid->GetRoot();
  // Asserted because Item(0) is read next; even an empty set must give the grid one row that tells
  // the user why there is nothing to edit.
  ASSERT_EQ(pRoot->GetChildCount(), 1u);
  EXPECT_TRUE(pRoot->Item(0)->IsCategory());
  EXPECT_EQ(pRoot->Item(0)->GetLabel(), L"There are no properties for this control");
  EXPECT_EQ(pGrid->GetSize(), wxSize(300, 300));
  // The toolkit keeps tab traversal (0x80000) out of the style word it reports.
  EXPECT_EQ(pGrid->GetWindowStyleFlag() & 0x2000C0, 0x2000C0);
}

TEST(PropertyGrid, ShowsEditsAndReadsBack)
{
  TButtonForm t;
  CProperties properties = t.List();
  // An additional property is appended and then switched off, to show that its category still gets
  // a heading while the property itself is absent from the grid.
  properties.AddBoolProperty(L"Options", L"Default", L"", L"", false);
  properties.DeactivatePropertyByName(L"Default");
  wxPropertyGrid* pGrid = properties.GetPropertyGrid(t.form.m_pFrame);
  std::vector<std::wstring> categories;
  for (unsigned i = 0; i < pGrid->GetRoot()->GetChildCount(); ++i)
  {
    EXPECT_TRUE(pGrid->GetRoot()->Item(i)->IsCategory());
    categories.push_back(pGrid->GetRoot()->Item(i)->GetLabel().ToStdWstring());
  }
  // The headings do not follow the order of the set: Default was added last, under Options, and
  // yet Options stands ahead of Layout.
  EXPECT_EQ(categories, (std::vector<std::wstring>{L"Styles", L"Size", L"Options", L"Layout"}));
  EXPECT_EQ(pGrid->GetPropertyByName(L"Default"), nullptr) << "inactive nodes show nothing";
  EXPECT_TRUE(pGrid->GetPropertyByName(L"Border Top")->GetAttribute(wxPG_BOOL_USE_CHECKBOX).GetBool());
  // In the grid a border is held as its style bits, so Default Border is 0. The node holds the
  // position among the choices instead, and the two must not be mixed up.
  EXPECT_EQ(pGrid->GetPropertyByName(L"Border")->GetValue().GetLong(), 0);

  pGrid->SetPropertyValue(L"Label", wxString(L"Name:"));
  // These are the bits of wxSUNKEN_BORDER. Reading back turns 0x8000000 into the label Sunken
  // Border and the position 5, as the checks below show.
  pGrid->SetPropertyValue(L"Border", 0x8000000L);
  wxVariant colour;
  colour << wxColour(1, 2, 3);
  pGrid->SetPropertyValue(L"Background Colour", colour);
  pGrid->SetPropertyValue(L"Background Transparent", false);
  // The set is changed in place, and the values it held before the edits are handed back as a
  // second set. That second set serves as the undo step further down.
  CProperties before = properties.UpdateFromGrid(pGrid);
  EXPECT_EQ(Node(properties, L"Label")->m_strValue, L"Name:");
  EXPECT_EQ(Node(properties, L"Border")->m_strValue, L"Sunken Border");
  EXPECT_EQ(Node(properties, L"Border")->m_nValue, 5);
  EXPECT_EQ(Node(properties, L"Background Colour")->m_strValue, L"#010203");
  EXPECT_EQ(Node(before, L"Label")->m_strValue, L"OK");
  EXPECT_EQ(Node(before, L"Border")->m_strValue, L"Default Border");
  EXPECT_NE(Node(before, L"Background Colour")->m_strValue, L"#010203");

  t.Apply(properties);
  EXPECT_EQ(t.pButton->GetLabel(), L"Name:");
  EXPECT_EQ(t.pButton->GetBackgroundColour(), wxColour(1, 2, 3));
  before.ResetProcessing();
  // The former set holds the label OK and Default Border, so applying it after the edited one must
  // take back both changes on the control.
  t.Apply(before);
  EXPECT_EQ(t.pButton->GetLabel(), L"OK") << "the returned set restores the control";
  EXPECT_EQ(t.pButton->GetWindowStyleFlag() & wxBORDER_MASK, 0);
}

TEST(PropertyGrid, AChoiceWithFewerValuesIsReadByPosition)
{
  CFormFixture form;
  CProperties properties;
  CArray<CString> astrLabels;
  for (const wchar_t* p : {L"First", L"Second", L"Third"})
    astrLabels.Add(p);
  wxArrayInt anValues;
  // Three labels but a single value, so Second and Third have no value of their own and can be
  // told apart only by position.
  anValues.Add(2);
  properties.AddStringArrayProperty(L"Styles", L"Kind", L"", astrLabels, 1, anValues, CArray<CString>());
  wxPropertyGrid* pGrid = properties.GetPropertyGrid(form.m_pFrame);
  wxEnumProperty* pKind = wxDynamicCast(pGrid->GetPropertyByName(L"Kind"), wxEnumProperty);
  ASSERT_NE(pKind, nullptr);
  EXPECT_EQ(pKind->GetChoiceSelection(), 0) << "shown with the first label";
  // 1 matches no entry of the value list {2}, so it is taken as a position and gives Second.
  pGrid->SetPropertyValue(L"Kind", 1L);
  properties.UpdateFromGrid(pGrid);
  EXPECT_EQ(Node(properties, L"Kind")->m_nValue, 1);
  EXPECT_EQ(Node(properties, L"Kind")->m_strValue, L"Second");
  // 2 would be the position of Third, but it is also the value stored at position 0. Values are
  // looked up first, so the node ends at 0.
  pGrid->SetPropertyValue(L"Kind", 2L);
  properties.UpdateFromGrid(pGrid);
  EXPECT_EQ(Node(properties, L"Kind")->m_nValue, 0) << "a value equal to the position wins";
}

TEST(PropertyGrid, UnsignedNumbersRefuseNegativeInput)
{
  TButtonForm t;
  CProperties properties = t.List();
  wxPropertyGrid* pGrid = properties.GetPropertyGrid(t.form.m_pFrame);
  // Leaves staying in the property as the sole reaction to refused input, so that no message can
  // hold up the test run.
  pGrid->SetValidationFailureBehavior(wxPG_VFB_STAY_IN_PROPERTY);
  // ChangePropertyValue passes the value through validation as if the user had typed it, which
  // SetPropertyValue does not do; a refused value returns false and leaves the old one standing.
  EXPECT_FALSE(pGrid->ChangePropertyValue(L"Border Width", -5L));
  EXPECT_EQ(pGrid->GetPropertyByName(L"Border Width")->GetValue().GetLong(), 0);
  EXPECT_TRUE(pGrid->ChangePropertyValue(L"Border Width", 6L));
  EXPECT_TRUE(pGrid->ChangePropertyValue(L"Width", -1L)) << "a size may be -1";
}

TEST(PropertyGrid, FontsReachTheNodeAndMissingGridPropertiesChangeNothing)
{
  CFormFixture form;
  CProperties properties;
  properties.AddColourProperty(L"Styles", L"Background Colour", L"", new wxColour(1, 2, 3));
  properties.AddFontProperty(L"Styles", L"Font", L"", *wxNORMAL_FONT);
  properties.AddNumericProperty(L"Size", L"Width", L"", 17);
  wxPropertyGrid* pGrid = properties.GetPropertyGrid(form.m_pFrame);
  wxFont tBig = *wxNORMAL_FONT;
  // Made larger than the normal font, so a node that kept its first font would fail the size
  // check.
  tBig.SetPointSize(tBig.GetPointSize() + 7);
  wxVariant font;
  font << tBig;
  pGrid->SetPropertyValue(L"Font", font);
  properties.UpdateFromGrid(pGrid);
  CPropertyNode* pFont = Node(properties, L"Font");
  ASSERT_TRUE(pFont->m_tFont.IsOk());
  EXPECT_EQ(pFont->m_tFont.GetPointSize(), tBig.GetPointSize());

  CProperties other;
  // The second grid knows nothing but Label, so none of the three properties in the first set can
  // be found in it. Each must keep its value, including the font read from the first grid.
  other.AddStringProperty(L"Styles", L"Label", L"", L"x");
  wxPropertyGrid* pOtherGrid = other.GetPropertyGrid(form.m_pFrame);
  properties.UpdateFromGrid(pOtherGrid);
  EXPECT_EQ(Node(properties, L"Background Colour")->m_strValue, L"#010203");
  // The node keeps a colour both as text and as an object, and the two must still agree.
  EXPECT_EQ(*Node(properties, L"Background Colour")->m_pColour, wxColour(1, 2, 3));
  EXPECT_EQ(Node(properties, L"Font")->m_tFont.GetPointSize(), tBig.GetPointSize());
  EXPECT_EQ(Node(properties, L"Width")->m_nValue, 17);
}
