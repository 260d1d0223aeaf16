/*
 * Produces the forms and texts that the XRC tests feed to a canvas and compare with what comes
 * back. The builders add controls to a fixture's canvas and change their properties through Apply,
 * which takes the same read, edit and update path as the designer's property set. Xrc then turns
 * the canvas into text and Load turns text into a canvas, so a test can go round in either
 * direction. The order in which a builder adds controls is the order of the objects in the text,
 * which matters wherever texts are compared byte for byte.
 */
#include "XrcForms.h"

#include "TempDir.h"
#include "VWEProperties.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/colour.h>

namespace KOLVEX {
namespace TEST {

using VWE::CCtrlBase;
using VWE::CPropertyNode;

std::string Xrc(CCanvasFixture& form)
{
  return form.Canvas().GenerateXRC().ToUTF8String();
}

std::string Golden(const char* pszName)
{
  return CTempDir::ReadAll(std::string(KOLVEX_FORM_GOLDEN_DIR) + "/" + pszName);
}

// Lists the control's full set, lets the callback edit one node and hands the whole set back, so
// the other properties are applied again with the values just read. Each call carries one edit,
// which makes the order of calls matter for properties that depend on each other.
void Apply(CCtrlBase* pCtrl, const wchar_t* pszName, const std::function<void(VWE::CPropertyNode&)>& fnEdit)
{
  VWE::CProperties properties;
  pCtrl->GetProperties(properties);
  VWE::CPropertyNode* pNode = nullptr;
  // An unknown name fails the test here and leaves Apply before the callback runs. The assertion
  // returns from this function alone, so the caller goes on with the control unedited.
  ASSERT_TRUE(properties.GetPropertyByName(pszName, pNode, false)) << VCM::CString(pszName);
  fnEdit(*pNode);
  pCtrl->UpdateFromProperties(properties);
}

void BuildTaskForm(CCanvasFixture& form)
{
  form.Root()->SetName(L"ID_DIALOG_TASK");
  // The root's own colour is the theme's button face; a fixed one keeps
  // the golden text the same under any theme.
  Apply(form.Root(), L"Background Colour", [](VWE::CPropertyNode& n) { n.SetColour(new wxColour(0xEC, 0xE9, 0xD8)); });
  CCtrlBase* pTop = form.AddTopSizer();
  CCtrlBase* pLabel = form.Add(pTop, CCtrlBase::ctrlStaticText);
  pLabel->SetName(L"NameLabel");
  pLabel->GetWindow()->SetLabel(L"Name:");
  // The edit control gets no name of its own; the field it is bound to identifies it in the text.
  form.Add(pTop, CCtrlBase::ctrlTextCtrl)->SetField(L"Title");
  CCtrlBase* pButton = form.Add(pTop, CCtrlBase::ctrlButton);
  pButton->SetName(L"OK");
  pButton->GetWindow()->SetLabel(L"OK");
}

std::string FormAround(const std::string& strBody)
{
  // The body is pasted in as it stands, without escaping, so it has to be well-formed XML made of
  // whole elements.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<resource version=\"2.3.0.1\" xmlns=\"http://www.wxwidgets.org/wxxrc\">\n"
         "<object class=\"wxPanel\" name=\"ID_FORM\"><object class=\"wxBoxSizer\"><orient>wxVERTICAL</orient>\n" +
         strBody + "\n</object></object>\n</resource>\n";
}

void Load(CCanvasFixture& form, const std::string& strText)
{
  EXPECT_TRUE(form.Canvas().LoadFromXrc(wxString::FromUTF8(strText), false))
    << form.Canvas().GetLastXrcError() << "\n" << strText;
}

void BuildEveryKind(CCanvasFixture& form)
{
  form.Root()->SetName(L"ID_EVERY");
  CCtrlBase* pTop = form.AddTopSizer();
  // A null name leaves the control with whatever name it has. That suits sizers, and controls that
  // are bound to a field right afterwards.
  auto add = [&](CCtrlBase* pParent, CCtrlBase::TCtrlType eKind, const wchar_t* pszName) {
    CCtrlBase* pCtrl = form.Add(pParent, eKind);
    if (pszName != nullptr)
      pCtrl->SetName(pszName);
    return pCtrl;
  };
  CCtrlBase* pLabel = add(pTop, CCtrlBase::ctrlStaticText, L"Caption");
  pLabel->GetWindow()->SetLabel(L"Caption:");
  Apply(pLabel, L"Alignment", [](CPropertyNode& n) { n.SetChoice(L"Align Right"); });
  CCtrlBase* pEdit = add(pTop, CCtrlBase::ctrlTextCtrl, nullptr);
  pEdit->SetField(L"Title");
  Apply(pEdit, L"Label", [](CPropertyNode& n) { n.m_strValue = L"untitled"; });
  Apply(pEdit, L"Readonly", [](CPropertyNode& n) { n.m_bValue = true; });
  CCtrlBase* pMulti = add(pTop, CCtrlBase::ctrlMultiLineTextCtrl, L"Story");
  Apply(pMulti, L"ToolTip", [](CPropertyNode& n) { n.m_strValue = L"the story"; });
  CCtrlBase* pPanel = add(pTop, CCtrlBase::ctrlPanel, L"Inner");
  // The transparent flag has to go first, in an Apply of its own or an earlier one: a colour
  // applied while the background is still transparent is ignored, and the next listing would show
  // the old one.
  Apply(pPanel, L"Background Transparent", [](CPropertyNode& n) { n.m_bValue = false; });
  Apply(pPanel, L"Background Colour", [](CPropertyNode& n) { n.SetColour(new wxColour(0x12, 0x34, 0x56)); });
  CCtrlBase* pAcross = add(pPanel, CCtrlBase::ctrlHorizontalSizer, nullptr);
  CCtrlBase* pCheck = add(pAcross, CCtrlBase::ctrlCheckBox, L"Flag");
  pCheck->GetWindow()->SetLabel(L"Flag it");
  // The text does not bring this state back: the round trip test expects the box to return
  // unchecked, which would prove nothing had it been unchecked from the start.
  wxDynamicCast(pCheck->GetWindow(), wxCheckBox)->SetValue(true);
  add(pAcross, CCtrlBase::ctrlDatePicker, nullptr)->SetField(L"Due");
  CCtrlBase* pBook = add(pTop, CCtrlBase::ctrlNotebook, L"Book");
  CCtrlBase* pPage = add(pBook, CCtrlBase::ctrlPanel, L"Page");
  Apply(pPage, L"Tab Label", [](CPropertyNode& n) { n.m_strValue = L"Details"; });
  CCtrlBase* pGrid = add(pTop, CCtrlBase::ctrlFlexGridSizer, nullptr);
  Apply(pGrid, L"Columns", [](CPropertyNode& n) { n.m_nValue = 3; });
  // Column indexes count from zero, so 0,2 names the first and the last of the three columns set
  // just before.
  Apply(pGrid, L"Growable Cols", [](CPropertyNode& n) { n.m_strValue = L"0,2"; });
  add(pGrid, CCtrlBase::ctrlForeign, L"Ext");
  add(pGrid, CCtrlBase::ctrlForeignFiles, nullptr);
  add(pGrid, CCtrlBase::ctrlForeignHistory, nullptr);
  CCtrlBase* pCombo = add(pGrid, CCtrlBase::ctrlComboBox, nullptr);
  pCombo->SetField(L"Priority");
  Apply(pCombo, L"Width", [](CPropertyNode& n) { n.m_nValue = 120; });
  add(pGrid, CCtrlBase::ctrlListCtrl, L"Watchers");
  CCtrlBase* pButton = add(pGrid, CCtrlBase::ctrlButton, L"Go");
  pButton->GetWindow()->SetLabel(L"Go!");
  pButton->SetStretchFactor(2);
  Apply(pButton, L"Foreground Colour", [](CPropertyNode& n) { n.SetColour(new wxColour(0xFF, 0, 0)); });
  // The font, like the foreground colour above, is changed so that a round trip can show it back
  // at the default of a new button.
  Apply(pButton, L"Font", [](CPropertyNode& n) { n.m_tFont = n.m_tFont.Bold().Scaled(2.0f); });
  CCtrlBase* pRich = add(pGrid, CCtrlBase::ctrlRichTextCtrl, nullptr);
  pRich->SetField(L"Notes");
  Apply(pRich, L"Label", [](CPropertyNode& n) { n.m_strValue = L"none yet"; });
  CCtrlBase* pLink = add(pGrid, CCtrlBase::ctrlHyperLink, L"Help");
  pLink->GetWindow()->SetLabel(L"Help me");
  pLink->SetBorder(0);
}

CCtrlBase* FindFirst(CCtrlBase* pCtrl, CCtrlBase::TCtrlType eKind)
{
  if (pCtrl->GetCtrlType() == eKind)
    return pCtrl;
  // Each level of the recursion has its own cursor, so searching a child's subtree does not
  // disturb the walk over its siblings.
  int nPos = 0;
  for (CCtrlBase* pChild = pCtrl->GetFirstChild(nPos); pChild != nullptr; pChild = pCtrl->GetNextChild(nPos))
  {
    if (CCtrlBase* pFound = FindFirst(pChild, eKind))
      return pFound;
  }
  return nullptr;
}

} // namespace TEST
} // namespace KOLVEX
