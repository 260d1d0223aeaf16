// The control tree without windows: placement, the child list, names and
// the field-type table.

#include "ModelControls.h"
#include "VWEFieldListSource.h"
#include "VWEFieldTypes.h"
#include "VWEFlexGridSizer.h"
#include "VWEProperties.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using KOLVEX::TEST::CModelButton;
using KOLVEX::TEST::CModelComboBox;
using KOLVEX::TEST::CModelNotebook;
using KOLVEX::TEST::CModelPanel;
using KOLVEX::TEST::CModelSizer;
using KOLVEX::TEST::CStubCanvas;
using KOLVEX::VCM::CArray;
using KOLVEX::VCM::CString;
using KOLVEX::VWE::CCtrlBase;
using KOLVEX::VWE::CFieldListSource;
using KOLVEX::VWE::CFlexGridSizer;
namespace VDB = KOLVEX::VDB;
namespace VRO = KOLVEX::VRO;

namespace {

// The tests loop over this list to check a rule for each kind. A kind added to the enumeration
// must be added here as well, or those loops pass it by.
const CCtrlBase::TCtrlType ALL_KINDS[] = {
  CCtrlBase::ctrlVerticalSizer, CCtrlBase::ctrlHorizontalSizer, CCtrlBase::ctrlFlexGridSizer, CCtrlBase::ctrlStaticText,
  CCtrlBase::ctrlTextCtrl,      CCtrlBase::ctrlMultiLineTextCtrl, CCtrlBase::ctrlPanel,      CCtrlBase::ctrlNotebook,
  CCtrlBase::ctrlCheckBox,      CCtrlBase::ctrlForeign,          CCtrlBase::ctrlForeignFiles, CCtrlBase::ctrlForeignHistory,
  CCtrlBase::ctrlComboBox,      CCtrlBase::ctrlListCtrl,         CCtrlBase::ctrlDatePicker,  CCtrlBase::ctrlButton,
  CCtrlBase::ctrlRichTextCtrl,  CCtrlBase::ctrlHyperLink};

// The position belongs to the caller: GetFirstChild sets it, GetNextChild moves it on, and null
// ends the walk. The pointers stay owned by whoever made the controls.
std::vector<CCtrlBase*> Children(const CCtrlBase& parent)
{
  std::vector<CCtrlBase*> children;
  int nPos = 0;
  for (CCtrlBase* p = parent.GetFirstChild(nPos); p != nullptr; p = parent.GetNextChild(nPos))
    children.push_back(p);
  return children;
}

} // namespace

TEST(CtrlModel, NewControlsTakeRisingIdsAndKnowWhetherTheyAreInANotebook)
{
  // The canvas comes first in each test so that it is destroyed last, after the controls that hold
  // a pointer to it.
  CStubCanvas canvas;
  CModelPanel root(&canvas, nullptr, L"Panel");
  CModelNotebook notebook(&canvas, &root, L"Notebook");
  CModelPanel page(&canvas, &notebook, L"Panel");
  CModelSizer sizer(&canvas, &page, CCtrlBase::ctrlVerticalSizer);
  // Ids are compared with the root's, not with fixed numbers, so the test holds whatever id the
  // root starts from. The four controls take root, root + 1, + 2 and + 3 in the order they are
  // made.
  EXPECT_EQ(notebook.GetCtrlId(), root.GetCtrlId() + 1);
  EXPECT_EQ(sizer.GetCtrlId(), root.GetCtrlId() + 3);
  EXPECT_FALSE(root.IsInNotebook());
  EXPECT_FALSE(notebook.IsInNotebook());
  // What counts is a notebook somewhere above: the page has one as its parent and the sizer one
  // level further up, while the notebook itself has only the panel.
  EXPECT_TRUE(page.IsInNotebook());
  EXPECT_TRUE(sizer.IsInNotebook());
  EXPECT_TRUE(root.GetOwnName().empty());
  EXPECT_TRUE(root.GetField().empty());
  EXPECT_EQ(root.GetChildCount(), 0) << "the constructor enters no child";
  EXPECT_FALSE(root.GetTreeItem().IsOk());
  EXPECT_EQ(sizer.GetChildrenType(), CCtrlBase::childrenAny);
  EXPECT_EQ(sizer.GetTitle(), L"Sizer");
  EXPECT_EQ(sizer.GetTreeImage(), static_cast<KOLVEX::VWX::EImageId>(86));
}

TEST(CtrlModel, APanelTakesOneSizerAndThenNothing)
{
  CStubCanvas canvas;
  CModelPanel panel(&canvas, nullptr, L"Panel");
  // The comparison relies on the sizer kinds being the lowest values of the enumeration, with the
  // flex grid sizer as the highest of them. A kind inserted below it would count as a sizer here.
  for (CCtrlBase::TCtrlType eKind : ALL_KINDS)
    EXPECT_EQ(panel.CanBeChild(eKind), eKind <= CCtrlBase::ctrlFlexGridSizer) << eKind;
  CModelSizer sizer(&canvas, &panel, CCtrlBase::ctrlVerticalSizer);
  // The constructor sets only the link up to the parent. The panel knows about its sizer once
  // AddChild has run, and from then on it refuses even sizers.
  panel.AddChild(&sizer, nullptr);
  for (CCtrlBase::TCtrlType eKind : ALL_KINDS)
    EXPECT_FALSE(panel.CanBeChild(eKind)) << eKind;
  EXPECT_FALSE(panel.CanBeUsedToAdd(CCtrlBase::ctrlButton)) << "the root answers from its own rule";
  EXPECT_TRUE(sizer.CanBeChild(CCtrlBase::ctrlFlexGridSizer)) << "a sizer takes sizers always";
}

TEST(CtrlModel, ANotebookTakesPanelsOnly)
{
  CStubCanvas canvas;
  CModelNotebook notebook(&canvas, nullptr, L"Notebook");
  // Sizers are refused as well: a notebook's direct children are pages, and each page brings its
  // own sizer.
  for (CCtrlBase::TCtrlType eKind : ALL_KINDS)
    EXPECT_EQ(notebook.CanBeChild(eKind), eKind == CCtrlBase::ctrlPanel) << eKind;
  CModelPanel page(&canvas, &notebook, L"Panel");
  notebook.AddChild(&page, nullptr);
  EXPECT_TRUE(notebook.CanBeChild(CCtrlBase::ctrlPanel)) << "any number of pages";
  // The mark "(child)" goes on a kind that the control would take as a child of its own. The
  // notebook refuses a button, so that label stays as it is.
  EXPECT_EQ(notebook.GetMenuLabel(CCtrlBase::ctrlPanel, L"Panel"), L"Panel(child)");
  EXPECT_EQ(notebook.GetMenuLabel(CCtrlBase::ctrlButton, L"Button"), L"Button");
}

TEST(CtrlModel, AButtonInASizerAddsThroughItsParent)
{
  CStubCanvas canvas;
  CModelPanel panel(&canvas, nullptr, L"Panel");
  CModelSizer sizer(&canvas, &panel, CCtrlBase::ctrlVerticalSizer);
  CModelButton button(&canvas, &sizer, L"Button");
  sizer.AddChild(&button, nullptr);
  EXPECT_FALSE(button.CanBeChild(CCtrlBase::ctrlButton));
  // The button takes no children, but its parent sizer does, so the new control would become the
  // button's sibling. The root panel in the test above has no parent to pass the question on to.
  EXPECT_TRUE(button.CanBeUsedToAdd(CCtrlBase::ctrlButton));
  EXPECT_TRUE(button.CanBeUsedToAdd(CCtrlBase::ctrlVerticalSizer));
  EXPECT_EQ(sizer.GetMenuLabel(CCtrlBase::ctrlButton, L"Button"), L"Button(child)");
  EXPECT_EQ(button.GetMenuLabel(CCtrlBase::ctrlButton, L"Button"), L"Button");
  EXPECT_TRUE(button.IsSizerItem());
  EXPECT_FALSE(sizer.IsSizerItem()) << "a panel's sizer is no sizer item";
  EXPECT_EQ(button.GetOurSizerItem(), nullptr) << "no wx sizer, no item";
  EXPECT_EQ(button.GetFlag(), 0);
  EXPECT_EQ(button.GetBorder(), 0);
  // The border lives in the wx sizer item. Without one the setter has nowhere to put the 5, and
  // the getter goes on answering 0.
  button.SetBorder(5);
  EXPECT_EQ(button.GetBorder(), 0);
}

TEST(CtrlModel, AddChildAnswersAndPlaces)
{
  CStubCanvas canvas;
  CModelSizer sizer(&canvas, nullptr, CCtrlBase::ctrlVerticalSizer);
  CModelSizer other(&canvas, nullptr, CCtrlBase::ctrlVerticalSizer);
  // The first five name the sizer as their parent but enter its list only through AddChild. The
  // stranger has another parent and is never added to any list.
  CModelButton a(&canvas, &sizer, L"Button"), b(&canvas, &sizer, L"Button"), c(&canvas, &sizer, L"Button"),
    d(&canvas, &sizer, L"Button"), e(&canvas, &sizer, L"Button"), stranger(&canvas, &other, L"Button");
  // The second argument is the sibling to insert behind, and null means the front. So b, added
  // after a, pushes a to position 1.
  EXPECT_EQ(sizer.AddChild(&a, nullptr), 0) << "into an empty list";
  EXPECT_EQ(sizer.AddChild(&b, nullptr), 0) << "first";
  EXPECT_EQ(Children(sizer), (std::vector<CCtrlBase*>{&b, &a}));
  // An append is reported as -1 and not as index 2, so a caller must not use the answer as a
  // position without checking it. d then goes in behind b at index 1, which moves a and c up by
  // one.
  EXPECT_EQ(sizer.AddChild(&c, &a), -1) << "behind the last: appended";
  EXPECT_EQ(sizer.AddChild(&d, &b), 1) << "behind a middle child: its new position";
  EXPECT_EQ(Children(sizer), (std::vector<CCtrlBase*>{&b, &d, &a, &c}));
  // A sibling that is not in this list stops the insertion, yet the answer is 0, the same as for
  // an insertion at the front. Only the list itself tells the two apart.
  EXPECT_EQ(sizer.AddChild(&e, &stranger), 0);
  EXPECT_EQ(Children(sizer), (std::vector<CCtrlBase*>{&b, &d, &a, &c})) << "nothing inserted";

  EXPECT_EQ(sizer.GetChildPosition(&a), 2);
  EXPECT_EQ(sizer.GetChildPosition(nullptr), -1);
  // e names the sizer as its parent but was never inserted, so it has no position.
  EXPECT_EQ(sizer.GetChildPosition(&e), -1);
  // With four children the valid indexes are 0 to 3; one past the end and a negative index both
  // give null.
  EXPECT_EQ(sizer.GetChildAt(4), nullptr);
  EXPECT_EQ(sizer.GetChildAt(-1), nullptr);
  // Siblings are found through the parent's list, so the order there decides: d sits between b and
  // a. The first child has none before it and the last none behind it.
  EXPECT_EQ(d.GetNextSibling(), &a);
  EXPECT_EQ(d.GetPreviousSibling(), &b);
  EXPECT_EQ(b.GetPreviousSibling(), nullptr);
  EXPECT_EQ(c.GetNextSibling(), nullptr);
  EXPECT_EQ(sizer.GetNextSibling(), nullptr) << "the root has no siblings";
  int nPos = 0;
  // GetLastChild sets the position to 3 and GetPreviousChild takes it to 2, where a is. After
  // GetFirstChild the position is 0, and a step back from there gives null.
  EXPECT_EQ(sizer.GetLastChild(nPos), &c);
  EXPECT_EQ(nPos, 3);
  EXPECT_EQ(sizer.GetPreviousChild(nPos), &a);
  EXPECT_EQ(sizer.GetFirstChild(nPos), &b);
  EXPECT_EQ(sizer.GetPreviousChild(nPos), nullptr);

  // Indexes outside the list are ignored and all four children stay.
  sizer.DeleteChild(7);
  sizer.DeleteChild(-1);
  EXPECT_EQ(sizer.GetChildCount(), 4);
  // Without d the list is b, a, c, so index 0 now removes b and leaves a and c. The controls are
  // locals of this test: leaving the list must not free them.
  d.DetachFromParent();
  sizer.DeleteChild(0);
  EXPECT_EQ(Children(sizer), (std::vector<CCtrlBase*>{&a, &c}));
  // The sizer has no parent, so there is no list to leave, and the call must simply return.
  sizer.DetachFromParent();
  CModelSizer empty(&canvas, nullptr, CCtrlBase::ctrlVerticalSizer);
  EXPECT_EQ(empty.GetFirstChild(nPos), nullptr);
  EXPECT_EQ(empty.GetLastChild(nPos), nullptr);
}

TEST(CtrlModel, GetNotebookFindsThePageOnThePath)
{
  CStubCanvas canvas;
  CModelPanel root(&canvas, nullptr, L"Panel");
  CModelNotebook notebook(&canvas, &root, L"Notebook");
  CModelPanel page0(&canvas, &notebook, L"Panel"), page1(&canvas, &notebook, L"Panel");
  notebook.AddChild(&page0, nullptr);
  // page1 goes in behind page0 and so becomes page 1. With null it would go to the front and the
  // two page numbers would swap.
  notebook.AddChild(&page1, &page0);
  CModelSizer sizer(&canvas, &page1, CCtrlBase::ctrlVerticalSizer);
  page1.AddChild(&sizer, nullptr);
  CModelButton button(&canvas, &sizer, L"Button");
  sizer.AddChild(&button, nullptr);
  // 7 is none of the expected answers, so the calls below must really write the page number.
  int nPage = 7;
  // The search climbs from the button over the sizer to page1. The number reported is the position
  // of the page on that path, not that of the button in its sizer.
  EXPECT_EQ(button.GetNotebook(nPage), &notebook);
  EXPECT_EQ(nPage, 1);
  EXPECT_EQ(page0.GetNotebook(nPage), &notebook);
  EXPECT_EQ(nPage, 0);
  // Without a notebook above, both answers are reset: a null pointer and page -1.
  EXPECT_EQ(root.GetNotebook(nPage), nullptr);
  EXPECT_EQ(nPage, -1);
  EXPECT_FALSE(root.MakeVisable()) << "not in a notebook";
}

TEST(CtrlModel, Names)
{
  CStubCanvas canvas;
  // Each row is a small test of its own. The lambdas use the canvas by reference and are run in
  // this function while it is still alive.
  const struct
  {
    const char* pszCase;
    std::function<void()> run;
  } aRows[] = {
    {"two buttons",
     [&] {
       // An empty name asks for a made-up one: the title, a blank and the class counter after it
       // has been raised by one. From 0 that gives 1 and then 2.
       CModelButton first(&canvas, nullptr, L"Button"), second(&canvas, nullptr, L"Button");
       first.SetName(L"");
       second.SetName(L"");
       EXPECT_EQ(first.GetName(), L"Button 1");
       EXPECT_EQ(second.GetName(), L"Button 2");
     }},
    {"Button 9 then a new one",
     [&] {
       // The given name lifts the counter to 9, so the next made-up name is number 10 and cannot
       // clash with a loaded one.
       CModelButton loaded(&canvas, nullptr, L"Button"), next(&canvas, nullptr, L"Button");
       loaded.SetName(L"Button 9");
       next.SetName(L"");
       EXPECT_EQ(loaded.GetName(), L"Button 9");
       EXPECT_EQ(next.GetName(), L"Button 10");
     }},
    {"the title anywhere raises a lower counter",
     [&] {
       // In "OK Button 3" the title is found behind other text and the 3 after it exceeds the
       // counter of 1. "Button 2" comes later but is lower, so the counter stays at 3.
       CModelButton::s_nCount = 1;
       CModelButton loaded(&canvas, nullptr, L"Button");
       loaded.SetName(L"OK Button 3");
       EXPECT_EQ(CModelButton::s_nCount, 3);
       loaded.SetName(L"Button 2");
       EXPECT_EQ(CModelButton::s_nCount, 3) << "never lowered";
     }},
    {"no number, a sign, another kind's title, a huge number",
     [&] {
       CModelButton loaded(&canvas, nullptr, L"Button");
       // None of these moves the counter: "x" is no number, -4 has a minus sign, "button" differs
       // in case, "Save 7" lacks the title, and the last number is too big for a 32-bit int.
       for (const wchar_t* pszName : {L"Button x", L"Button -4", L"button 7", L"Save 7", L"Button 99999999999"})
         loaded.SetName(pszName);
       EXPECT_EQ(CModelButton::s_nCount, 0);
       loaded.SetName(L"Button7");
       EXPECT_EQ(CModelButton::s_nCount, 0) << "no blank: the whole name is not a number";
       loaded.SetName(L"Button +7");
       EXPECT_EQ(CModelButton::s_nCount, 7) << "the number test takes a plus sign";
     }},
    {"every sizer is Sizer 0",
     [&] {
       // Sizers do not count. Both kinds share the title, and asking for a name a second time
       // still gives 0.
       CModelSizer a(&canvas, nullptr, CCtrlBase::ctrlVerticalSizer), b(&canvas, nullptr, CCtrlBase::ctrlFlexGridSizer);
       a.SetName(L"");
       b.SetName(L"");
       a.SetName(L"");
       EXPECT_EQ(a.GetName(), L"Sizer 0");
       EXPECT_EQ(b.GetName(), L"Sizer 0");
     }},
    {"a combo box bound and unbound",
     [&] {
       // A bound control shows its field's name, while its own name is kept underneath and comes
       // back as soon as the field is cleared.
       CModelComboBox combo(&canvas, nullptr, L"ComboBox");
       combo.SetName(L"");
       EXPECT_EQ(combo.GetName(), L"ComboBox 1");
       combo.SetField(L"Priority");
       EXPECT_EQ(combo.GetName(), L"Priority");
       EXPECT_EQ(combo.GetOwnName(), L"ComboBox 1");
       combo.SetField(L"");
       EXPECT_EQ(combo.GetName(), L"ComboBox 1");
       EXPECT_FALSE(combo.CanHaveDuplicateField());
     }},
  };
  for (const auto& row : aRows)
  {
    // The counters are static and shared by all objects of the class. Without this reset a row
    // would go on counting from the one before, and "Button 1" would depend on the order of the
    // rows.
    CModelButton::s_nCount = 0;
    CModelComboBox::s_nCount = 0;
    SCOPED_TRACE(row.pszCase);
    row.run();
  }
  // Everything up to and including the first colon is cut off and later colons stay. A name
  // without a colon is left unchanged.
  EXPECT_EQ(CCtrlBase::PreProcessName(L"btn:Save"), L"Save");
  EXPECT_EQ(CCtrlBase::PreProcessName(L"a:b:c"), L"b:c");
  EXPECT_EQ(CCtrlBase::PreProcessName(L"Save"), L"Save");
  EXPECT_EQ(CCtrlBase::PreProcessName(L""), L"");
}

TEST(CtrlModel, StyleTablesAndChoiceSelection)
{
  KOLVEX::VWE::CProperties properties;
  // Turns flag bits into one bool property for each row of the table. The three bits given here
  // make Border Top, Border Right and Shaped true, and the other rows are entered as false.
  CCtrlBase::GetStylePropsFromTable(0x40 | 0x20 | 0x4000, properties, CCtrlBase::atControlBaseFlagTable);
  std::vector<std::pair<std::wstring, bool>> values;
  int nCursor = 0;
  for (auto* pNode = properties.GetFirstProperty(nCursor); pNode != nullptr; pNode = properties.GetNextProperty(nCursor))
    values.emplace_back(pNode->m_strName.ToStdWstring(), pNode->m_bValue);
  // The pairs are compared in order, so this also fixes the order of the rows in the table.
  EXPECT_EQ(values, (std::vector<std::pair<std::wstring, bool>>{{L"Border Top", true},
                                                               {L"Border Bottom", false},
                                                               {L"Border Left", false},
                                                               {L"Border Right", true},
                                                               {L"Shaped", true},
                                                               {L"Fixed Min Size", false}}));
  properties.DeactivatePropertyByName(L"Shaped");
  KOLVEX::VWE::CPropertyNode* pNode = nullptr;
  // The node that comes back is the one inside the set, so writing to it changes the set itself.
  properties.GetPropertyByName(L"Border Bottom", pNode, false);
  pNode->m_bValue = true;
  properties.GetPropertyByName(L"Border Top", pNode, false);
  pNode->m_bValue = false;
  int nFlags = 0x40 | 0x4000 | 0x1;
  // Writes the properties back into the flags. Border Top is false and clears 0x40, Border Bottom
  // sets 0x80 and Border Right sets 0x20. The bit 0x1 belongs to no row and must survive.
  CCtrlBase::SetStylePropsFromTable(nFlags, properties, CCtrlBase::atControlBaseFlagTable);
  EXPECT_EQ(nFlags, 0x80 | 0x20 | 0x4000 | 0x1) << "the inactive Shaped leaves its bit";
  // Border Bottom and Border Right are still true in the set, but the first pass has used the
  // properties up. A second pass must not set their bits again.
  nFlags = 0;
  CCtrlBase::SetStylePropsFromTable(nFlags, properties, CCtrlBase::atControlBaseFlagTable);
  EXPECT_EQ(nFlags, 0) << "applied once per pass";

  wxArrayInt anAlign;
  for (int n : {0, 0x200, 0x100, 0x2000})
    anAlign.Add(n);
  // The answer is the index of the first entry whose bit is set. Both 0x200 at index 1 and 0x2000
  // at index 3 fit here, and the lower index wins.
  EXPECT_EQ(CCtrlBase::GetComboStyleSelection(0x2000 | 0x200, anAlign), 1);
  // The 0 at the front is not taken as a match, though it is contained in any style; otherwise the
  // answer would be 0 here.
  EXPECT_EQ(CCtrlBase::GetComboStyleSelection(0x2000, anAlign), 3);
  // When nothing fits, the answer is 0, the default entry. An empty list gives 0 too, so the
  // caller has to check for that before using it as an index.
  EXPECT_EQ(CCtrlBase::GetComboStyleSelection(0x40, anAlign), 0);
  EXPECT_EQ(CCtrlBase::GetComboStyleSelection(0x40, wxArrayInt()), 0);
}

TEST(FieldTypes, TheBindingTable)
{
  // Per kind, the value types 0 string .. 5 users it accepts, as a bit set.
  const struct
  {
    CCtrlBase::TCtrlType eKind;
    unsigned nTypes;
  } aRows[] = {
    {CCtrlBase::ctrlVerticalSizer, 0},        {CCtrlBase::ctrlHorizontalSizer, 0}, {CCtrlBase::ctrlFlexGridSizer, 0},
    {CCtrlBase::ctrlStaticText, 0},           {CCtrlBase::ctrlTextCtrl, 0b101011}, {CCtrlBase::ctrlMultiLineTextCtrl, 0},
    {CCtrlBase::ctrlPanel, 0},                {CCtrlBase::ctrlNotebook, 0},        {CCtrlBase::ctrlCheckBox, 0b000100},
    {CCtrlBase::ctrlForeign, 0},              {CCtrlBase::ctrlForeignFiles, 0},    {CCtrlBase::ctrlForeignHistory, 0},
    {CCtrlBase::ctrlComboBox, 0b101000},      {CCtrlBase::ctrlListCtrl, 0b101000}, {CCtrlBase::ctrlDatePicker, 0b010000},
    {CCtrlBase::ctrlButton, 0b101000},        {CCtrlBase::ctrlRichTextCtrl, 0b1},  {CCtrlBase::ctrlHyperLink, 0b1},
  };
  // One row for each entry of ALL_KINDS; a row lost from the table would otherwise go unnoticed.
  ASSERT_EQ(std::size(aRows), 18u);
  int nCells = 0;
  for (const auto& row : aRows)
  {
    // The shift binds tighter than the mask, so bit nType is read. For the text control, 0b101011
    // shifted by 3 is 0b101, which accepts type 3; shifted by 2 it is 0b1010, which refuses type
    // 2.
    for (int nType = 0; nType <= 5; ++nType, ++nCells)
      EXPECT_EQ(KOLVEX::VWE::GetFieldTypeForCtrl(row.eKind, static_cast<VDB::TIssueValueType>(nType)),
                (row.nTypes >> nType & 1u) != 0)
        << "kind " << row.eKind << ", type " << nType;
  }
  // 18 kinds times 6 value types: no cell was skipped.
  EXPECT_EQ(nCells, 108);
}

TEST(FieldTypes, TheListSourceFiltersInOrderAndFindsTheCurrentField)
{
  CArray<VRO::TIssueField> atFields;
  const struct
  {
    unsigned nId;
    const wchar_t* pszName;
    VDB::TIssueValueType eType;
  } aFields[] = {{1, L"Title", VDB::issueValueString},
                 {2, L"Done", VDB::issueValueBool},
                 {3, L"Priority", VDB::issueValueEnumeration},
                 {4, L"Owner", VDB::issueValueUsers}};
  for (const auto& f : aFields)
  {
    VRO::TIssueField tField;
    tField.nID = f.nId;
    tField.strName = f.pszName;
    tField.eValueType = f.eType;
    atFields.Add(tField);
  }
  // A field whose type was never set counts as a string field, so it could be bound to a text
  // control.
  EXPECT_EQ(VRO::TIssueField().eValueType, VDB::issueValueString);
  CFieldListSource source(atFields);
  CArray<CString> astrNames;
  // The caller puts in an empty first entry with the id -1, and GetFields appends behind it.
  // Position 0 therefore stands for no field, in both lists.
  astrNames.Add(L"");
  wxArrayInt anIds;
  anIds.Add(-1);
  int nSelected = 0;
  // A text control takes strings, enumerations and users but no bool, so Done is left out. Owner
  // lands at position 3 and keeps its id 4: the two lists run in parallel, and ids are not
  // positions.
  source.GetFields(CCtrlBase::ctrlTextCtrl, L"Owner", astrNames, anIds, nSelected);
  ASSERT_EQ(astrNames.GetCount(), 4);
  EXPECT_EQ(astrNames.GetAt(1), L"Title");
  EXPECT_EQ(astrNames.GetAt(2), L"Priority");
  EXPECT_EQ(astrNames.GetAt(3), L"Owner");
  EXPECT_EQ(anIds[3], 4);
  EXPECT_EQ(nSelected, 3);
  nSelected = 0;
  // The Done field fits a check box and is appended, but "done" differs in case and so selects
  // nothing. The lists are not emptied between calls.
  source.GetFields(CCtrlBase::ctrlCheckBox, L"done", astrNames, anIds, nSelected);
  EXPECT_EQ(nSelected, 0) << "names match exactly";
  source.GetFields(CCtrlBase::ctrlStaticText, L"", astrNames, anIds, nSelected);
  // Four entries from the first call and Done from the second; a static text accepts no field and
  // adds none.
  EXPECT_EQ(astrNames.GetCount(), 5);
}

TEST(FlexGridLists, TextToIndexesAndBack)
{
  // The text is split at commas, blanks and tabs around a piece are dropped, and a piece that is
  // not made of digits alone is skipped. Order and duplicates stay. "-1,+2,1.5,3" leaves just 3,
  // so a plus sign is refused here, unlike in the control names.
  const struct
  {
    const wchar_t* pszText;
    std::vector<unsigned> anIndexes;
    const wchar_t* pszShown;
  } aCases[] = {
    {L" 1 , 3 ", {1, 3}, L"1,3"}, {L"1,,2", {1, 2}, L"1,2"}, {L"a,2,b", {2}, L"2"}, {L",", {}, L""},
    {L"", {}, L""},              {L"2,2", {2, 2}, L"2,2"},  {L"0", {0}, L"0"},     {L"-1,+2,1.5,3", {3}, L"3"},
    {L"\t4\t", {4}, L"4"},
  };
  for (const auto& c : aCases)
  {
    CArray<unsigned int> anIndexes;
    // The 99 must be gone afterwards: the function empties the array and does not append to it.
    anIndexes.Add(99);
    CFlexGridSizer::FillArrayFromString(anIndexes, c.pszText);
    std::vector<unsigned> read;
    for (int i = 0; i < anIndexes.GetCount(); ++i)
      read.push_back(anIndexes.GetAt(i));
    EXPECT_EQ(read, c.anIndexes) << CString(c.pszText).ToUTF8String();
    // Writing the array back gives the tidy form, so " 1 , 3 " returns as "1,3" and skipped pieces
    // do not reappear.
    EXPECT_EQ(CFlexGridSizer::CreateStringFromArray(anIndexes), c.pszShown) << CString(c.pszText).ToUTF8String();
  }
}
