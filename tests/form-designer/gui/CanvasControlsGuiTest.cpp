// The window and container controls as the canvas makes them: classes,
// styles, names, texts and their own properties.

#include "CanvasHarness.h"
#include "VWEButton.h"
#include "VWECheckBox.h"
#include "VWEComboBox.h"
#include "VWEDatePickerCtrl.h"
#include "VWEForeignCtrl.h"
#include "VWEHyperLink.h"
#include "VWEListCtrl.h"
#include "VWENotebook.h"
#include "VWEPanel.h"
#include "VWEProperties.h"
#include "VWERichTextCtrl.h"
#include "VWEStaticText.h"
#include "VWETextCtrl.h"
#include "WindowControls.h"

#include <gtest/gtest.h>

#include <wx/settings.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using KOLVEX::TEST::CAssertCounter;
using KOLVEX::TEST::CCanvasFixture;
using KOLVEX::VCM::CString;
using KOLVEX::VWE::CCtrlBase;
using KOLVEX::VWE::CProperties;
using KOLVEX::VWE::CPropertyNode;
namespace VWE = KOLVEX::VWE;

namespace {

// Returns the node whether it is active or not, and null when the set has no such name. If the
// lookup leaves null, GetNode is asked as well; for an unknown name it makes a node that is not in
// the set and has to be deleted here. The pointer is good only as long as the set lives.
CPropertyNode* Node(CProperties& properties, const wchar_t* pszName)
{
  CPropertyNode* pNode = nullptr;
  properties.GetPropertyByName(pszName, pNode, false);
  if (pNode == nullptr)
  {
    bool bCreated = false;
    pNode = properties.GetNode(pszName, bCreated);
    if (bCreated)
    {
      delete pNode;
      pNode = nullptr;
    }
  }
  return pNode;
}

// Inactive nodes are left out, so the result is what a control offers and not all that its set
// holds.
std::vector<std::wstring> ActiveNames(const CProperties& properties)
{
  std::vector<std::wstring> names;
  int nCursor = 0;
  for (CPropertyNode* pNode = properties.GetFirstProperty(nCursor); pNode != nullptr;
       pNode = properties.GetNextProperty(nCursor))
    if (pNode->m_bActive)
      names.push_back(pNode->m_strName.ToStdWstring());
  return names;
}

// Starts from an empty set each time, so what comes back is the control's state at the moment of
// the call; later changes to the control don't show in it.
CProperties PropertiesOf(CCtrlBase& ctrl)
{
  CProperties properties;
  ctrl.GetProperties(properties);
  return properties;
}

// Reads the style from the live window, so the control must have one; a sizer control can't be
// passed.
long StyleOf(CCtrlBase& ctrl)
{
  return ctrl.GetWindow()->GetWindowStyleFlag();
}

// The requested and the reported kind are separate because a multi-line request gives an ordinary
// text control. nStyle holds the bits that must be present and not the whole style, so 0 demands
// nothing.
struct TCreationRow
{
  CCtrlBase::TCtrlType eRequested;
  std::function<bool(wxWindow*)> fnIsClass;
  CCtrlBase::TCtrlType eReported;
  long nStyle;
  const wchar_t* pszTitle;
  const wchar_t* pszTreeText;
  int nImage;
  bool bDuplicateField;
};

// Asks twice: the C++ cast proves that it is the designer's own class, and wxDynamicCast that wx's
// class information places it under the wx class.
template <class TOurs, class TWx>
std::function<bool(wxWindow*)> Is()
{
  return [](wxWindow* pWindow) { return dynamic_cast<TOurs*>(pWindow) != nullptr && wxDynamicCast(pWindow, TWx); };
}

} // namespace

TEST(CanvasControls, EachKindIsMadeAsItsTableSays)
{
  const std::vector<TCreationRow> rows = {
    {CCtrlBase::ctrlStaticText, Is<VWE::CStaticText, wxStaticText>(), CCtrlBase::ctrlStaticText, 0, L"Static Text",
     L"Static Text - '[Enter a label]'", 89, false},
    {CCtrlBase::ctrlTextCtrl, Is<VWE::CTextCtrl, wxTextCtrl>(), CCtrlBase::ctrlTextCtrl, 0, L"Text", L"Edit Control",
     88, false},
    {CCtrlBase::ctrlMultiLineTextCtrl, Is<VWE::CTextCtrl, wxTextCtrl>(), CCtrlBase::ctrlTextCtrl, wxTE_MULTILINE,
     L"Text", L"Edit Control", 88, false},
    {CCtrlBase::ctrlCheckBox, Is<VWE::CCheckBox, wxCheckBox>(), CCtrlBase::ctrlCheckBox, 0, L"CheckBox", L"CheckBox",
     91, false},
    {CCtrlBase::ctrlComboBox, Is<VWE::CComboBox, wxComboBox>(), CCtrlBase::ctrlComboBox, wxCB_READONLY, L"ComboBox",
     L"Combo Box", 92, false},
    {CCtrlBase::ctrlListCtrl, Is<VWE::CListCtrl, wxListCtrl>(), CCtrlBase::ctrlListCtrl, 0x0820, L"ListCtrl",
     L"List Control", 94, false},
    {CCtrlBase::ctrlDatePicker, Is<VWE::CDatePickerCtrl, wxDatePickerCtrl>(), CCtrlBase::ctrlDatePicker, 0,
     L"DatePicker", L"Date Picker", 95, false},
    {CCtrlBase::ctrlButton, Is<VWE::CButton, wxButton>(), CCtrlBase::ctrlButton, 0, L"Button", L"Button", 87, true},
    {CCtrlBase::ctrlRichTextCtrl, Is<VWE::CRichTextCtrl, wxRichTextCtrl>(), CCtrlBase::ctrlRichTextCtrl,
     wxRE_MULTILINE, L"Rich Text", L"Rich Text Control", 88, false},
    {CCtrlBase::ctrlHyperLink, Is<VWE::CHyperLink, wxHyperlinkCtrl>(), CCtrlBase::ctrlHyperLink, 0x200009,
     L"Hyperlink", L"Hyperlink", 87, true},
  };
  // One form serves all rows, so each kind is made beside those before it, and the last check
  // covers the whole filled canvas.
  CCanvasFixture form;
  CCtrlBase* pSizer = form.AddTopSizer();
  for (const TCreationRow& row : rows)
  {
    SCOPED_TRACE(row.pszTreeText);
    CCtrlBase* pCtrl = form.Add(pSizer, row.eRequested);
    ASSERT_NE(pCtrl, nullptr);
    EXPECT_TRUE(row.fnIsClass(pCtrl->GetWindow()));
    EXPECT_EQ(pCtrl->GetCtrlType(), row.eReported);
    // All wanted bits must be there: for the list 0x0820 has to come back as 0x0820 and not as one
    // of its two bits. Other bits are ignored.
    EXPECT_EQ(StyleOf(*pCtrl) & row.nStyle, row.nStyle);
    // The hyperlink starts with no label and no address, although its title is "Hyperlink"; the
    // title does not come from the window.
    if (row.eRequested == CCtrlBase::ctrlHyperLink)
    {
      EXPECT_EQ(pCtrl->GetWindow()->GetLabel(), L"");
      EXPECT_EQ(wxDynamicCast(pCtrl->GetWindow(), wxHyperlinkCtrl)->GetURL(), L"");
    }
    EXPECT_EQ(pCtrl->GetTitle(), row.pszTitle);
    EXPECT_EQ(pCtrl->GetTreeText(), row.pszTreeText);
    EXPECT_EQ(static_cast<int>(pCtrl->GetTreeImage()), row.nImage);
    EXPECT_EQ(pCtrl->CanHaveDuplicateField(), row.bDuplicateField);
    // The control hangs under the sizer in the tree, but a sizer is no window, so the wx parent is
    // the window of the root panel.
    EXPECT_EQ(pCtrl->GetWindow()->GetParent(), form.Root()->GetWindow());
  }
  EXPECT_EQ(KOLVEX::TEST::CheckInStep(form.Canvas()), "");
}

TEST(CanvasControls, TheMultiLineRequestShowsInTheStyleAndTheProperty)
{
  CCanvasFixture form;
  CCtrlBase* pSizer = form.AddTopSizer();
  CCtrlBase* pSingle = form.Add(pSizer, CCtrlBase::ctrlTextCtrl);
  CCtrlBase* pMulti = form.Add(pSizer, CCtrlBase::ctrlMultiLineTextCtrl);
  CProperties single = PropertiesOf(*pSingle);
  CProperties multi = PropertiesOf(*pMulti);
  EXPECT_FALSE(Node(single, L"Multiline")->m_bValue);
  EXPECT_TRUE(Node(multi, L"Multiline")->m_bValue);
  EXPECT_EQ(StyleOf(*pSingle) & wxTE_MULTILINE, 0);
  // Adding two controls has not moved the selection; the root is still the selected control.
  EXPECT_EQ(pMulti->GetDisplayPanel()->GetSelectedCtrl(), form.Root());
}

// The counters are the run's; the test starts them where a new run does.
TEST(CanvasControls, EachKindCountsItsOwnNames)
{
  // Reset before any control is made, because tests that ran earlier in the same process may have
  // drawn numbers.
  VWE::CComboBox::s_nCount = 0;
  VWE::CButton::s_nCount = 0;
  CCanvasFixture form;
  CCtrlBase* pSizer = form.AddTopSizer();
  std::vector<CString> names;
  for (CCtrlBase::TCtrlType eKind : {CCtrlBase::ctrlComboBox, CCtrlBase::ctrlComboBox, CCtrlBase::ctrlButton})
  {
    CCtrlBase* pCtrl = form.Add(pSizer, eKind);
    // An empty name asks for a generated one, made of the title and the next number of that kind.
    // Two combo boxes get 1 and 2, and the button starts at 1 from its own counter.
    pCtrl->SetName(CString());
    names.push_back(pCtrl->GetName());
  }
  EXPECT_EQ(names, (std::vector<CString>{L"ComboBox 1", L"ComboBox 2", L"Button 1"}));
  CCtrlBase* pLabel = form.Add(pSizer, CCtrlBase::ctrlStaticText);
  // Set on the window itself, past the control, to show that the tree text is built from the
  // current label each time.
  pLabel->GetWindow()->SetLabel(L"Name:");
  EXPECT_EQ(pLabel->GetTreeText(), L"Static Text - 'Name:'");
}

TEST(CanvasControls, OwnPropertiesReadAndApplyTheStyle)
{
  // The steps run in this order: fnBefore on the new control, fnRead on the properties read from
  // it, fnEdit on the same set, then the set is applied. After that all bits of nSet must be on
  // and all bits of nClear off.
  struct TRow
  {
    const char* pszCase;
    CCtrlBase::TCtrlType eKind;
    std::function<void(CCtrlBase&)> fnBefore;
    std::function<void(CProperties&)> fnRead;
    std::function<void(CProperties&)> fnEdit;
    long nSet;
    long nClear;
  };
  auto choice = [](const wchar_t* pszName, const wchar_t* pszLabel) {
    // Captures by value because the check runs after choice has returned. The index is tested
    // against the number of labels first, so a bad one fails the test instead of reading outside
    // the list.
    return [=](CProperties& properties) {
      CPropertyNode* pNode = Node(properties, pszName);
      ASSERT_NE(pNode, nullptr);
      ASSERT_TRUE(pNode->m_nValue >= 0 && pNode->m_nValue < pNode->m_astrChoices.GetCount());
      EXPECT_EQ(pNode->m_astrChoices.GetAt(pNode->m_nValue), pszLabel) << "choice " << CString(pszName);
    };
  };
  auto pick = [](const wchar_t* pszName, const wchar_t* pszLabel) {
    // SetChoice moves index and text together and returns false for an unknown label, so a
    // misspelled one in the table fails here and not later as a puzzling style.
    return [=](CProperties& properties) { ASSERT_TRUE(Node(properties, pszName)->SetChoice(pszLabel)); };
  };
  auto nothing = [](CProperties&) {};
  auto keep = [](CCtrlBase&) {};
  const std::vector<TRow> rows = {
    {"new combo box", CCtrlBase::ctrlComboBox, keep,
     [&](CProperties& p) {
       // The returned check is called at once, since this row looks at more than one property.
       choice(L"Style", L"Readonly")(p);
       EXPECT_FALSE(Node(p, L"Sorted")->m_bValue);
     },
     nothing, wxCB_READONLY, wxCB_SORT},
    {"combo box made editable", CCtrlBase::ctrlComboBox, keep, nothing, pick(L"Style", L"Editable"), 0,
     wxCB_SIMPLE | wxCB_DROPDOWN | wxCB_READONLY},
    {"combo box made simple", CCtrlBase::ctrlComboBox, keep, nothing, pick(L"Style", L"Simple"), wxCB_SIMPLE,
     wxCB_DROPDOWN | wxCB_READONLY},
    {"new date picker", CCtrlBase::ctrlDatePicker, keep, choice(L"Style", L"Spin"), nothing, wxDP_SPIN, 0},
    {"new list", CCtrlBase::ctrlListCtrl, keep,
     [&](CProperties& p) {
       choice(L"Columns", L"Single Column")(p);
       EXPECT_TRUE(Node(p, L"No Header")->m_bValue);
       EXPECT_FALSE(Node(p, L"Single Selection")->m_bValue);
     },
     nothing, wxLC_REPORT | wxLC_NO_HEADER, wxLC_SINGLE_SEL},
    {"static text centred across", CCtrlBase::ctrlStaticText,
     [](CCtrlBase& c) { c.GetWindow()->SetWindowStyleFlag(wxALIGN_CENTER_HORIZONTAL); },
     choice(L"Alignment", L"Align Centre"), nothing, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL, 0},
    {"notebook to the left", CCtrlBase::ctrlNotebook, keep,
     [&](CProperties& p) {
       // A new notebook has its tabs on top. Picking Left must also clear the bits of the other
       // sides, which is why the row lists them as nClear.
       choice(L"Tab Position", L"Top")(p);
       EXPECT_FALSE(Node(p, L"Fixed Width Tabs")->m_bValue);
       EXPECT_FALSE(Node(p, L"Multiline Tabs")->m_bValue);
     },
     pick(L"Tab Position", L"Left"), wxNB_LEFT, wxNB_TOP | wxNB_RIGHT | wxNB_BOTTOM},
  };
  for (const TRow& row : rows)
  {
    SCOPED_TRACE(row.pszCase);
    // A new form for each row, so no control or style is left over from the row before.
    CCanvasFixture form;
    CCtrlBase* pCtrl = form.Add(form.AddTopSizer(), row.eKind);
    // For the static text this sets only the horizontal centre bit. It is read as "Align Centre",
    // and applying that unchanged choice adds the vertical bit as well.
    row.fnBefore(*pCtrl);
    CProperties properties = PropertiesOf(*pCtrl);
    row.fnRead(properties);
    row.fnEdit(properties);
    // Also runs for rows without an edit: applying what was just read must keep the style that a
    // new control has.
    pCtrl->UpdateFromProperties(properties);
    EXPECT_EQ(StyleOf(*pCtrl) & row.nSet, row.nSet);
    EXPECT_EQ(StyleOf(*pCtrl) & row.nClear, 0);
  }
}

TEST(CanvasControls, TheTextControlTakesOverTheHorizontalScrollbar)
{
  CCanvasFixture form;
  CCtrlBase* pSizer = form.AddTopSizer();
  for (CCtrlBase::TCtrlType eKind : {CCtrlBase::ctrlTextCtrl, CCtrlBase::ctrlRichTextCtrl})
  {
    CProperties properties = PropertiesOf(*form.Add(pSizer, eKind));
    // The node has to exist and be inactive. Without this check a missing node would be followed
    // through a null pointer on the next line.
    ASSERT_NE(Node(properties, L"Vertical Scrollbar"), nullptr);
    EXPECT_FALSE(Node(properties, L"Vertical Scrollbar")->m_bActive);
  }
  CCtrlBase* pText = form.Add(pSizer, CCtrlBase::ctrlTextCtrl);
  CProperties properties = PropertiesOf(*pText);
  CPropertyNode* pNode = Node(properties, L"Horizontal Scrollbar");
  // The set keeps one node per name, so the common scrollbar property shows up here with the
  // category and help of the text control.
  EXPECT_EQ(pNode->m_strCategory, L"Options");
  EXPECT_EQ(pNode->m_strHelp, L"Whether the text control wraps text or creates a scroll bar");
  // The pointer leads into the set, so this edit is what UpdateFromProperties reads.
  pNode->m_bValue = true;
  pText->UpdateFromProperties(properties);
  EXPECT_NE(StyleOf(*pText) & wxHSCROLL, 0);
}

// What every window offers, from a test window with no kind of its own.
TEST(CanvasControls, CheckBoxAndHyperlinkOfferTheCommonPropertiesOnly)
{
  CCanvasFixture form;
  CCtrlBase* pSizer = form.AddTopSizer();
  // Declared after the form, so it is destroyed before the canvas and the windows it was given.
  KOLVEX::TEST::CTestButton common(&form.Canvas(), pSizer, form.Root()->GetWindow());
  CProperties expected;
  // The qualified call skips any override and fills the set with what the common base alone
  // offers.
  common.CWindowCtrlBase::GetProperties(expected);
  for (CCtrlBase::TCtrlType eKind : {CCtrlBase::ctrlCheckBox, CCtrlBase::ctrlHyperLink})
  {
    CCtrlBase* pCtrl = form.Add(pSizer, eKind);
    CProperties properties = PropertiesOf(*pCtrl);
    std::vector<std::wstring> names = ActiveNames(properties);
    std::vector<std::wstring> common_names = ActiveNames(expected);
    // Sorted on both sides because the test is about which properties are offered and not about
    // their order.
    std::sort(names.begin(), names.end());
    std::sort(common_names.begin(), common_names.end());
    EXPECT_EQ(names, common_names);
  }
}

TEST(CanvasContainers, RootAndChildPanelsDifferInStyleAndBackground)
{
  CCanvasFixture form;
  wxWindow* pRoot = form.Root()->GetWindow();
  EXPECT_EQ(pRoot->GetWindowStyleFlag() & 0x04080000, 0x04080000);
  EXPECT_EQ(pRoot->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  EXPECT_EQ(pRoot->GetParent(), &form.Canvas());
  CCtrlBase* pPanel = form.Add(form.AddTopSizer(), CCtrlBase::ctrlPanel);
  const long nStyle = pPanel->GetWindow()->GetWindowStyleFlag();
  EXPECT_NE(nStyle & wxTAB_TRAVERSAL, 0);
  // No border bits at all and wxBORDER_NONE both pass; any other border on a child panel fails.
  EXPECT_TRUE((nStyle & wxBORDER_MASK) == 0 || (nStyle & wxBORDER_MASK) == wxBORDER_NONE) << nStyle;
  // The child has no background colour set on it, while the root is given the system's button face
  // colour.
  EXPECT_FALSE(pPanel->GetWindow()->UseBgCol());
  EXPECT_EQ(pPanel->GetWindow()->GetName(), L"panel");
}

TEST(CanvasContainers, NeitherPanelNorNotebookOffersALabel)
{
  CCanvasFixture form;
  CCtrlBase* pSizer = form.AddTopSizer();
  // The text control is the counterpart: it does offer a label, so the test also fails if the
  // label were inactive everywhere.
  for (CCtrlBase* pCtrl : {form.Root(), form.Add(pSizer, CCtrlBase::ctrlPanel), form.Add(pSizer, CCtrlBase::ctrlNotebook),
                           form.Add(pSizer, CCtrlBase::ctrlTextCtrl)})
  {
    CProperties properties = PropertiesOf(*pCtrl);
    // The label is switched off and not removed, so the node must be found even where it isn't
    // offered.
    ASSERT_NE(Node(properties, L"Label"), nullptr);
    EXPECT_EQ(Node(properties, L"Label")->m_bActive, pCtrl->GetCtrlType() == CCtrlBase::ctrlTextCtrl)
      << pCtrl->GetTreeText();
  }
}

TEST(CanvasContainers, APageEditsItsTabThroughTheNotebook)
{
  CCanvasFixture form;
  CCtrlBase* pBook = form.Add(form.AddTopSizer(), CCtrlBase::ctrlNotebook);
  std::vector<CCtrlBase*> pages;
  // Three pages, so that the edit of the middle one can be seen to hit index 1 and leave page 0
  // alone.
  for (int i = 0; i < 3; ++i)
    pages.push_back(form.Add(pBook, CCtrlBase::ctrlPanel));
  CProperties properties = PropertiesOf(*pages[1]);
  CPropertyNode* pNode = Node(properties, L"Tab Label");
  ASSERT_NE(pNode, nullptr);
  EXPECT_EQ(pNode->m_strCategory, L"NotebookPage");
  EXPECT_EQ(pNode->m_strValue, L"Tab");
  pNode->m_strValue = L"Details";
  // The tab text belongs to the notebook's window, so applying the page's properties has to reach
  // the parent and find the page's own index there.
  pages[1]->UpdateFromProperties(properties);
  wxBookCtrlBase* pWx = wxDynamicCast(pBook->GetWindow(), wxBookCtrlBase);
  EXPECT_EQ(pWx->GetPageText(1), L"Details");
  EXPECT_EQ(pWx->GetPageText(0), L"Tab");
  EXPECT_EQ(pages[1]->GetTreeText(), L"Page - Details");
  // Goes into the root's first child and not into the notebook. Such a panel has no tab, and the
  // property is absent, not just inactive, since Node would return an inactive one.
  CCtrlBase* pLoose = form.Add(form.Root()->GetChildAt(0), CCtrlBase::ctrlPanel);
  CProperties loose = PropertiesOf(*pLoose);
  EXPECT_EQ(Node(loose, L"Tab Label"), nullptr);
  EXPECT_EQ(pLoose->GetTreeText(), L"Panel");
}

TEST(CanvasContainers, PlaceholdersAreNamedByTheirKind)
{
  VWE::CForeignCtrl::s_nCount = 0;
  CCanvasFixture form;
  CCtrlBase* pSizer = form.AddTopSizer();
  CCtrlBase* pFiles = form.Add(pSizer, CCtrlBase::ctrlForeignFiles);
  CCtrlBase* pHistory = form.Add(pSizer, CCtrlBase::ctrlForeignHistory);
  EXPECT_EQ(pFiles->GetTreeText(), L"Files");
  EXPECT_EQ(pHistory->GetTreeText(), L"History");
  EXPECT_EQ(pFiles->GetCtrlType(), CCtrlBase::ctrlForeign);
  // Adding the two has drawn no number from the shared counter, so the unnamed ones below still
  // start at 1.
  EXPECT_EQ(VWE::CForeignCtrl::s_nCount, 0);
  EXPECT_EQ(pFiles->GetWindow()->GetBackgroundColour(), *wxBLUE);
  std::vector<CString> names;
  for (int i = 0; i < 2; ++i)
  {
    CCtrlBase* pOther = form.Add(pSizer, CCtrlBase::ctrlForeign);
    EXPECT_EQ(pOther->GetTreeText(), L"Foreign Control");
    // The generated name begins with "Unknown", while the tree shows "Foreign Control": the two
    // texts come from different sources.
    pOther->SetName(CString());
    names.push_back(pOther->GetName());
  }
  EXPECT_EQ(names, (std::vector<CString>{L"Unknown 1", L"Unknown 2"}));
}
