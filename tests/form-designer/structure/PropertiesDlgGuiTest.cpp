// The properties dialog run for real from the tree's command: the field
// sharing rule and its message box, one undo entry per applied OK, undo of
// a property change, and the geometry only OK keeps.

#include "StructureFixture.h"
#include "VWEDisplayTree.h"
#include "VWEFlexGridSizer.h"
#include "VWEPropertiesDlg.h"

#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {
namespace {

using VWE::CCtrlBase;
using VWE::CPropertiesDlg;

// Has to match the id under which the tree's command is handled; otherwise Command would open no
// dialog and the scripted steps would not run.
const int ID_PROPERTIES = 20164;

VRO::TIssueField Field(uint32_t nId, const wchar_t* pszName, VDB::TIssueValueType eType)
{
  VRO::TIssueField tField;
  tField.nID = nId;
  tField.nTypeID = 1;
  tField.strName = pszName;
  tField.eValueType = eType;
  return tField;
}

// EXPECT is used because ASSERT returns without a value, which a function returning a reference
// cannot do.
wxPropertyGrid& GridOf(wxDialog& tDialog)
{
  CPropertiesDlg* pDialog = dynamic_cast<CPropertiesDlg*>(&tDialog);
  EXPECT_NE(pDialog, nullptr);
  return *pDialog->GetGrid();
}

// The step runs later, inside the open dialog. It captures the pointers and not the text, so both
// strings must outlive the script, as literals do. The value changes in the grid alone; the
// control gets it when OK is accepted.
CModalDriver::TStep SetValue(const char* pszName, const char* pszValue)
{
  return [=](wxDialog& tDialog) {
    ASSERT_NE(GridOf(tDialog).GetPropertyByName(pszName), nullptr) << pszName;
    GridOf(tDialog).SetPropertyValueString(pszName, pszValue);
  };
}

// The fixture starts with two text controls, the first showing a field and the second none, and
// with an empty history that is recording. Tests can therefore count entries from zero.
class CPropertiesDlgTest : public CStructureFixture
{
protected:
  void SetUp() override
  {
    CStructureFixture::SetUp();
    MakeDesigner(true);
    // A stored form may name a field in other letter case than the type.
    VCM::CArray<VRO::TIssueField> atFields;
    atFields.Add(Field(1, L"title", VDB::issueValueString));
    atFields.Add(Field(7, L"Notes", VDB::issueValueString));
    atFields.Add(Field(4, L"Priority", VDB::issueValueEnumeration));
    m_pDesigner->m_tFields = VWE::CFieldListSource(atFields);
    m_pSizer = Add(nullptr, CCtrlBase::ctrlVerticalSizer);
    m_pFirst = Add(m_pSizer, CCtrlBase::ctrlTextCtrl);
    m_pFirst->SetField(L"Title");
    m_pSecond = Add(m_pSizer, CCtrlBase::ctrlTextCtrl);
    // Clears what building the form left behind. Recording is set afterwards because Reset
    // suspends the history.
    History().Reset(false);
    History().m_nActiveState = VWE::CHistory::stateRecording;
    m_pDesigner->Settle();
  }

  // Opens the dialog for the control through the tree's command.
  void RunProperties(CCtrlBase* pCtrl, const std::vector<CModalDriver::TStep>& aSteps)
  {
    Select(pCtrl);
    // The script must be in place before the command: the dialog is modal, so Command does not
    // return until the steps have closed it.
    m_pDriver->Script(aSteps);
    Command(ID_PROPERTIES);
    EXPECT_EQ(m_pDriver->GetOpen(), 0);
  }

  int Entries() { return History().m_atNodes.GetCount(); }

  CCtrlBase* m_pSizer = nullptr;
  CCtrlBase* m_pFirst = nullptr;
  CCtrlBase* m_pSecond = nullptr;
};

TEST_F(CPropertiesDlgTest, AFieldShownElsewhereIsRefusedAndTheDialogStaysOpen)
{
  // The steps run while the dialog is open and pass their findings out through these variables,
  // which are checked once it has closed. The -1 tells a step that never ran from a true count of
  // 0.
  wxString strMessage, strCaption;
  long nStyle = 0;
  bool bStillOpen = false;
  std::string strShown;
  int nEntriesAfterRefusal = -1;
  RunProperties(m_pSecond, {
    [](wxDialog& tDialog) {
      EXPECT_EQ(tDialog.GetTitle(), "Properties");
      EXPECT_EQ(tDialog.GetName(), "dialogBox");
      EXPECT_NE(tDialog.GetWindowStyleFlag() & wxRESIZE_BORDER, 0);
    },
    SetValue("Field", "title"),
    [&](wxDialog& tDialog) {
      // The answer is queued before OK is pressed, because the message box opens and closes inside
      // ProcessWindowEvent. Queued later, it would come too late for the box.
      m_pDriver->Answer(wxID_OK, [&](wxDialog& tBox) {
        wxMessageDialog* pBox = wxDynamicCast(&tBox, wxMessageDialog);
        ASSERT_NE(pBox, nullptr);
        strMessage = pBox->GetMessage();
        nStyle = pBox->GetMessageDialogStyle();
        strCaption = pBox->GetTitle();
      });
      wxCommandEvent tOk(wxEVT_BUTTON, wxID_OK);
      // An event made by hand has no source, so the button is set as its object, as in a real
      // click.
      tOk.SetEventObject(tDialog.FindWindow(wxID_OK));
      tDialog.FindWindow(wxID_OK)->ProcessWindowEvent(tOk);
    },
    [&](wxDialog& tDialog) {
      // Still modal means the refused OK did not end the dialog. The next step can then correct
      // the field in the same run.
      bStillOpen = tDialog.IsModal();
      strShown = GridOf(tDialog).GetPropertyValueAsString("Field").utf8_string();
      nEntriesAfterRefusal = Entries();
    },
    SetValue("Field", "Notes"),
    CModalDriver::PressId(wxID_OK),
  });
  // The message quotes the spelling chosen in the grid, 'title', although the other control stores
  // 'Title'.
  EXPECT_EQ(strMessage, "The field 'title' is being used by another control");
  EXPECT_NE(nStyle & wxICON_EXCLAMATION, 0);
  EXPECT_NE(nStyle & wxOK, 0);
  EXPECT_EQ(nStyle & (wxYES_NO | wxCANCEL), 0);
  EXPECT_TRUE(bStillOpen);
  EXPECT_EQ(strShown, "title");
  EXPECT_EQ(nEntriesAfterRefusal, 0);
  EXPECT_EQ(std::string(m_pSecond->GetField().utf8_str()), "Notes");
  // The refused OK and the accepted one happened in the same dialog, but only the accepted one is
  // recorded.
  ASSERT_EQ(Entries(), 1);
  EXPECT_EQ(History().m_atNodes.GetAt(0).m_eActionType, VWE::CHistoryNode::actionProperties);
  EXPECT_EQ(History().m_atNodes.GetAt(0).m_nCtrlId, m_pSecond->GetCtrlId());

  // Its own field does not count against it.
  RunProperties(m_pSecond, {CModalDriver::PressId(wxID_OK)});
  EXPECT_EQ(std::string(m_pSecond->GetField().utf8_str()), "Notes");
  // An accepted OK is recorded even when no value was changed, so the count goes from 1 to 2.
  EXPECT_EQ(Entries(), 2);
}

TEST_F(CPropertiesDlgTest, ButtonsAndHyperlinksMayShare)
{
  CCtrlBase* pButton = Add(m_pSizer, CCtrlBase::ctrlButton);
  pButton->SetField(L"Priority");
  CCtrlBase* pSecondButton = Add(m_pSizer, CCtrlBase::ctrlButton);
  CCtrlBase* pLink = Add(m_pSizer, CCtrlBase::ctrlHyperLink);
  pLink->SetField(L"Notes");
  // pFrom is where the search starts, and nSkip is the id of the control whose own use does not
  // count, with -1 skipping none. From the root, Title is in use when m_pSecond is skipped, since
  // m_pFirst shows it, and free when m_pFirst is skipped.
  const struct
  {
    const char* pszCase;
    CCtrlBase* pFrom;
    const wchar_t* pszField;
    int32_t nSkip;
    bool bUsed;
  } atCases[] = {
    {"a text control in other case", Root(), L"TITLE", m_pSecond->GetCtrlId(), true},
    {"its own field", Root(), L"Title", m_pFirst->GetCtrlId(), false},
    {"only a button shows it", Root(), L"Priority", m_pSecond->GetCtrlId(), false},
    {"only a hyperlink shows it", Root(), L"Notes", m_pSecond->GetCtrlId(), false},
    {"nobody shows it", Root(), L"Due", -1, false},
    {"outside the subtree", pButton, L"Title", -1, false},
  };
  for (const auto& tCase : atCases)
    EXPECT_EQ(CPropertiesDlg::IsFieldBeingUsed(tCase.pFrom, tCase.pszField, tCase.nSkip), tCase.bUsed)
      << tCase.pszCase;

  // A text control takes the button's field; a second button too.
  const int nBefore = Entries();
  RunProperties(m_pSecond, {SetValue("Field", "Priority"), CModalDriver::PressId(wxID_OK)});
  EXPECT_EQ(std::string(m_pSecond->GetField().utf8_str()), "Priority");
  // By now m_pSecond, a text control, shows Priority as well, so a search would find the field in
  // use. The OK still passes because the control being edited is a button: buttons neither block
  // others nor are blocked.
  RunProperties(pSecondButton, {SetValue("Field", "Priority"), CModalDriver::PressId(wxID_OK)});
  EXPECT_EQ(std::string(pSecondButton->GetField().utf8_str()), "Priority");
  // The controls added above were recorded too, so the count is compared with nBefore and not with
  // zero.
  EXPECT_EQ(Entries(), nBefore + 2);
}

TEST_F(CPropertiesDlgTest, CancelKeepsEverything)
{
  const std::string strBefore = Snapshot();
  // Covers two property edits and a resize at once: the form, the history and the stored settings
  // must all ignore them.
  RunProperties(m_pSecond, {SetValue("Field", "Notes"), SetValue("Label", "typed"),
                            [](wxDialog& tDialog) { tDialog.SetSize(500, 450); },
                            CModalDriver::PressId(wxID_CANCEL)});
  EXPECT_EQ(Snapshot(), strBefore);
  EXPECT_EQ(Entries(), 0);
  EXPECT_EQ(SettingsText().find("XRCCtrlProps"), std::string::npos) << SettingsText();
}

TEST_F(CPropertiesDlgTest, APropertyChangeIsUndoneAndRedone)
{
  CCtrlBase* pText = Add(m_pSizer, CCtrlBase::ctrlStaticText);
  SetLabel(pText, L"Before");
  // An item's text is fixed when the item is made, and the label was set after that. Rebuilding
  // the tree puts the label into the text before it is read below.
  Tree().Populate();
  // Drops the entry of the insert above, so that the one entry counted later is the property
  // change.
  History().Reset(false);
  History().m_nActiveState = VWE::CHistory::stateRecording;
  const std::string strTreeText(Tree().GetItemText(pText->GetTreeItem()).utf8_str());
  const int nOldBorder = pText->GetBorder();
  RunProperties(pText, {SetValue("Label", "After"), SetValue("Border Width", "9"), CModalDriver::PressId(wxID_OK)});
  EXPECT_EQ(PropertyText(pText, L"Label"), "After");
  EXPECT_EQ(pText->GetBorder(), 9);
  ASSERT_EQ(Entries(), 1);
  EXPECT_EQ(std::string(Tree().GetItemText(pText->GetTreeItem()).utf8_str()), strTreeText)
    << "an item's text is made once";

  // The entry has to hold both the old and the new values, and a replay must not use them up,
  // hence two rounds. pText stays valid throughout, since the change is applied to the control and
  // does not replace it.
  for (int i = 0; i < 2; ++i)
  {
    EXPECT_TRUE(History().Undo());
    EXPECT_EQ(PropertyText(pText, L"Label"), "Before");
    EXPECT_EQ(pText->GetBorder(), nOldBorder);
    EXPECT_TRUE(History().Redo());
    EXPECT_EQ(PropertyText(pText, L"Label"), "After");
    EXPECT_EQ(pText->GetBorder(), 9);
  }
  EXPECT_EQ(Entries(), 1);
  Tree().Populate();
  EXPECT_NE(std::string(Tree().GetItemText(pText->GetTreeItem()).utf8_str()).find("After"), std::string::npos);
}

TEST_F(CPropertiesDlgTest, OnlyOkKeepsTheGeometry)
{
  RunProperties(m_pSecond, {[](wxDialog& tDialog) { tDialog.SetSize(420, 380); }, CModalDriver::UpdateUI(),
                            CModalDriver::PressId(wxID_OK)});
  const std::string strStored = SettingsText();
  EXPECT_NE(strStored.find("[Dlgs/XRCCtrlProps]"), std::string::npos) << strStored;
  EXPECT_TRUE(HasLine(strStored, "w=420")) << strStored;
  EXPECT_TRUE(HasLine(strStored, "h=380")) << strStored;
  wxSize tNext;
  // The first step reads the size before the second changes it, so tNext is the size the dialog
  // opened with, 420 by 380 from the accepted run.
  RunProperties(m_pSecond, {[&](wxDialog& tDialog) { tNext = tDialog.GetSize(); },
                            [](wxDialog& tDialog) { tDialog.SetSize(600, 500); }, CModalDriver::UpdateUI(),
                            CModalDriver::PressId(wxID_CANCEL)});
  EXPECT_EQ(tNext, wxSize(420, 380));
  EXPECT_EQ(SettingsText(), strStored) << "Cancel stores nothing";
  // A third opening shows that the cancelled 600 by 500 was not remembered outside the settings
  // either.
  RunProperties(m_pSecond, {[&](wxDialog& tDialog) { tNext = tDialog.GetSize(); }, CModalDriver::PressId(wxID_CANCEL)});
  EXPECT_EQ(tNext, wxSize(420, 380));
}

// An index named twice in a grid's growable lists is taken once; the
// toolkit would assert on the second.
TEST_F(CPropertiesDlgTest, AGrowableIndexNamedTwiceIsTakenOnce)
{
  CCtrlBase* pGrid = Add(m_pSizer, CCtrlBase::ctrlFlexGridSizer);
  // Indexes count from zero, so column 1 of three and row 0 of two are in range. The second list
  // has a blank after its comma, which the parsing must accept.
  RunProperties(pGrid, {SetValue("Columns", "3"), SetValue("Rows", "2"), SetValue("Growable Cols", "1,1"),
                        SetValue("Growable Rows", "0, 0"), CModalDriver::PressId(wxID_OK)});
  // The cast is unchecked and relies on the control having been added as ctrlFlexGridSizer above.
  auto* pSizer = static_cast<VWE::CFlexGridSizer*>(pGrid);
  EXPECT_TRUE(pSizer->IsColGrowable(1));
  EXPECT_TRUE(pSizer->IsRowGrowable(0));
  // The property keeps the text as typed, with the repeated index; it is dropped only when the
  // list is applied to the sizer.
  EXPECT_EQ(PropertyText(pGrid, L"Growable Cols"), "1,1");
  EXPECT_TRUE(History().Undo());
  EXPECT_FALSE(pSizer->IsColGrowable(1));
  EXPECT_TRUE(History().Redo());
  EXPECT_TRUE(pSizer->IsColGrowable(1));
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
