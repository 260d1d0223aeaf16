// The text editor's commands: their update-UI answers on read-only and
// editable texts, the accelerators, the toolbar, the line-number margin
// and its stored choice, and the fonts kept apart for text and binary
// files.

#include "TextEditorFixture.h"
#include "VDBMIMERecord.h"
#include "VFHMemReadStream.h"
#include "VROOptionsConfig.h"
#include "VWXTextEditorCtrl.h"

#include <wx/fontdlg.h>
#include <wx/frame.h>
#include <wx/toolbar.h>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

using VWX::CTextEditorCtrl;

// Sends the editor the events a frame would send: update-UI events ask whether a command is
// enabled, and menu events carry it out. The helpers work on m_pEditor, the editor made last, so a
// test makes and fills an editor before it calls Enabled, ToolBar or ChooseFont. The choice of
// font and of line numbers is stored and taken up by editors made later, which is why several
// tests make a second editor to read it back.
class TextEditorCommandsTest : public TEST::CTextEditorFixture
{
protected:
  void TearDown() override
  {
    // The toolbar goes before the fixture's own teardown, while its parent m_pHost is still there,
    // and the pointer is cleared so that nothing uses it afterwards.
    if (m_pToolBar != nullptr)
      m_pToolBar->Destroy();
    m_pToolBar = nullptr;
    TEST::CTextEditorFixture::TearDown();
  }
  bool Enabled(int nId)
  {
    wxUpdateUIEvent tEvent(nId);
    tEvent.SetEventObject(m_pEditor);
    m_pEditor->GetEventHandler()->ProcessEvent(tEvent);
    // GetSetEnabled is true only if a handler called Enable. Without this check a command that
    // nobody answers for could pass as a disabled one.
    EXPECT_TRUE(tEvent.GetSetEnabled()) << nId << " gave no answer";
    return tEvent.GetEnabled();
  }
  wxToolBar* ToolBar(bool bBig)
  {
    // One toolbar exists at a time: the pointer returned by an earlier call is no longer valid
    // after this.
    if (m_pToolBar != nullptr)
      m_pToolBar->Destroy();
    m_pToolBar = new wxToolBar(m_pHost, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_FLAT | wxTB_HORIZONTAL);
    m_pEditor->AppendToolbarTools(m_pToolBar, bBig);
    // Realize has to follow the adding of the tools; wxWidgets lays them out at that point.
    m_pToolBar->Realize();
    return m_pToolBar;
  }
  // The editor's font dialog answers OK with the font chosen.
  void ChooseFont(const wxFont& tFont)
  {
    // The answer is set up before the command is sent, because the dialog is modal and
    // ProcessEvent does not return until it has closed. The cast to a reference throws if another
    // kind of dialog appears.
    m_pDriver->Answer(wxID_OK, [tFont](wxDialog& tDialog) {
      wxFontDialog& tFontDialog = dynamic_cast<wxFontDialog&>(tDialog);
      EXPECT_FALSE(tFontDialog.GetFontData().GetAllowSymbols());
      EXPECT_FALSE(tFontDialog.GetFontData().GetEnableEffects());
      tFontDialog.GetFontData().SetChosenFont(tFont);
    });
    wxCommandEvent tEvent(wxEVT_MENU, CTextEditorCtrl::ID_FONT);
    m_pEditor->GetEventHandler()->ProcessEvent(tEvent);
  }
  CTextEditorCtrl* OpenBinary()
  {
    // The array holds a closing zero as a fourth byte, so the length of 3 is given explicitly.
    // Being static, the bytes outlive the stream.
    static const char s_aBytes[] = "\x01\x02\x03";
    VFH::CMemReadStream* pStream = new VFH::CMemReadStream(s_aBytes, 3, false);
    VDB::TMIMERecord tType;
    tType.Type = L"application/octet-stream";
    tType.SetEncodingType(VFH::encBinary);
    CTextEditorCtrl* pEditor = MakeEditor();
    pEditor->Populate(nullptr, pStream, L"b.bin", Path("b.bin"), L"b.bin", tType, false,
                      VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
    // The stream remains this function's to delete, which it does once Populate has returned.
    delete pStream;
    return pEditor;
  }

  // The toolbar made last by ToolBar, or null; it is a child of m_pHost.
  wxToolBar* m_pToolBar = nullptr;
};

TEST_F(TextEditorCommandsTest, UpdateAnswersFollowTheReadOnlyStateAndTheSelection)
{
  // Each command has three expected answers: read-only without a selection, read-only with one,
  // and changed editable text with one. Redo stays disabled throughout because nothing has been
  // undone before the answers are read.
  const struct
  {
    int nId;
    bool bReadOnly;
    bool bReadOnlySelected;
    bool bEditableSelected;
  } aCases[] = {
    {CTextEditorCtrl::ID_SAVE, false, false, true},         {CTextEditorCtrl::ID_UNDO, false, false, true},
    {CTextEditorCtrl::ID_REDO, false, false, false},        {CTextEditorCtrl::ID_CUT, false, false, true},
    {CTextEditorCtrl::ID_COPY, false, true, true},          {CTextEditorCtrl::ID_DELETE, false, false, true},
    {CTextEditorCtrl::ID_FONT, true, true, true},           {CTextEditorCtrl::ID_LINE_NUMBERS, true, true, true},
    {CTextEditorCtrl::ID_FIND, true, true, true},           {CTextEditorCtrl::ID_FIND_NEXT, false, false, false},
    {CTextEditorCtrl::ID_FIND_PREVIOUS, false, false, false}, {CTextEditorCtrl::ID_REPLACE, false, false, true},
  };
  CTextEditorCtrl* pReadOnly = MakeEditor();
  pReadOnly->PopulateFromString(L"some text", L"a.txt", false);
  // Filling the editor must not count as an edit: there is nothing to undo and nothing to save.
  EXPECT_FALSE(pReadOnly->CanUndo());
  EXPECT_FALSE(pReadOnly->IsModified());
  for (const auto& tCase : aCases)
    EXPECT_EQ(Enabled(tCase.nId), tCase.bReadOnly) << "read-only " << tCase.nId;
  // Paste is not in the table; it is checked for the read-only text alone.
  EXPECT_FALSE(Enabled(CTextEditorCtrl::ID_PASTE));
  // Selects "some". For a read-only text this changes one answer, that of Copy.
  pReadOnly->SetSelection(0, 4);
  for (const auto& tCase : aCases)
    EXPECT_EQ(Enabled(tCase.nId), tCase.bReadOnlySelected) << "read-only selected " << tCase.nId;

  CTextEditorCtrl* pEditable = MakeEditor();
  pEditable->PopulateFromString(L"some text", L"a.txt", true);
  // The appended character makes the text modified and gives Undo a step to take back; Save and
  // Undo are expected to be enabled on that account.
  pEditable->AppendText(L"!");
  pEditable->SetSelection(0, 4);
  for (const auto& tCase : aCases)
    EXPECT_EQ(Enabled(tCase.nId), tCase.bEditableSelected) << "editable " << tCase.nId;
  // The commands themselves.
  wxCommandEvent tCut(wxEVT_MENU, CTextEditorCtrl::ID_DELETE);
  pEditable->GetEventHandler()->ProcessEvent(tCut);
  EXPECT_EQ(pEditable->GetText(), L" text!");
  wxCommandEvent tUndo(wxEVT_MENU, CTextEditorCtrl::ID_UNDO);
  pEditable->GetEventHandler()->ProcessEvent(tUndo);
  // Undo takes back the deletion alone. The "!" stays, as it was added in an earlier step.
  EXPECT_EQ(pEditable->GetText(), L"some text!");
  wxCommandEvent tAll(wxEVT_MENU, CTextEditorCtrl::ID_SELECT_ALL);
  pEditable->GetEventHandler()->ProcessEvent(tAll);
  // The whole text has to be selected here, since the next command deletes what is selected.
  EXPECT_EQ(pEditable->GetSelectedText(), L"some text!");
  wxCommandEvent tDelete(wxEVT_MENU, CTextEditorCtrl::ID_DELETE_SELECTION);
  pEditable->GetEventHandler()->ProcessEvent(tDelete);
  EXPECT_EQ(pEditable->GetText(), L"");
}

TEST_F(TextEditorCommandsTest, TheTwelveAcceleratorsInOrder)
{
  // Each row holds the modifier, the key and the command's number. Ctrl+S sends 20105, while the
  // toolbar's Save tool has the number 20308.
  const int aExpected[][3] = {{wxACCEL_CTRL, 'Z', 20309},  {wxACCEL_CTRL, 'A', 20302},   {wxACCEL_CTRL, 'Y', 20310},
                              {wxACCEL_CTRL, 'F', 20311},  {wxACCEL_CTRL, 'X', 20312},   {wxACCEL_CTRL, 'C', 20313},
                              {wxACCEL_CTRL, 'V', 20314},  {wxACCEL_CTRL, 'S', 20105},   {wxACCEL_NORMAL, WXK_F3, 20317},
                              {wxACCEL_SHIFT, WXK_F3, 20318}, {wxACCEL_NORMAL, WXK_ESCAPE, 20107},
                              {wxACCEL_CTRL, 'G', 20326}};
  const VCM::CArray<wxAcceleratorEntry> aEntries = MakeEditor()->GetAcceleratorEntries();
  // An ASSERT, so that the loop below does not read past the end of a shorter list.
  ASSERT_EQ(aEntries.GetCount(), 12);
  for (int i = 0; i < 12; ++i)
  {
    EXPECT_EQ(aEntries[i].GetFlags(), aExpected[i][0]) << i;
    EXPECT_EQ(aEntries[i].GetKeyCode(), aExpected[i][1]) << i;
    EXPECT_EQ(aEntries[i].GetCommand(), aExpected[i][2]) << i;
  }
}

TEST_F(TextEditorCommandsTest, TheToolbarHoldsTheToolsInOrder)
{
  // A number of -1 marks a separator, for which only its kind is checked.
  const struct
  {
    int nId;
    const char* pszShortHelp;
  } aTools[] = {{20308, "Save (Ctrl+S)"},   {-1, ""},
                {20309, "Undo (Ctrl+Z)"},   {20310, "Redo (Ctrl+Y)"},
                {-1, ""},                   {20311, "Find (Ctrl+F)"},
                {20317, "Find Next (F3)"},  {20318, "Find Previous(Shift+F3)"},
                {-1, ""},                   {20312, "Cut (Ctrl+X)"},
                {20313, "Copy (Ctrl+C)"},   {20314, "Paste (Ctrl+V)"},
                {20315, "Delete"},          {-1, ""},
                {20321, "Show/Hide line numbers"}, {20319, "Font"}};
  MakeEditor()->PopulateFromString(L"x", L"a.txt", true);
  for (bool bBig : {true, false})
  {
    SCOPED_TRACE(bBig ? "big" : "small");
    wxToolBar* pToolBar = ToolBar(bBig);
    // Twelve tools and four separators.
    ASSERT_EQ(pToolBar->GetToolsCount(), 16u);
    for (size_t i = 0; i < 16; ++i)
    {
      const wxToolBarToolBase* pTool = pToolBar->GetToolByPos(static_cast<int>(i));
      if (aTools[i].nId < 0)
      {
        EXPECT_TRUE(pTool->IsSeparator()) << i;
        continue;
      }
      EXPECT_EQ(pTool->GetId(), aTools[i].nId) << i;
      EXPECT_EQ(pTool->GetShortHelp(), aTools[i].pszShortHelp) << i;
      EXPECT_EQ(pTool->GetNormalBitmap().GetSize(), bBig ? wxSize(24, 24) : wxSize(16, 16)) << i;
    }
    // The line-number tool stays pressed or released, so it can show whether the margin is
    // visible.
    EXPECT_EQ(pToolBar->FindById(20321)->GetKind(), wxITEM_CHECK);
    EXPECT_EQ(pToolBar->FindById(20321)->GetLabel(), "");
    EXPECT_EQ(pToolBar->FindById(20319)->GetLongHelp(), "Change the font of the displayed text");
  }
}

TEST_F(TextEditorCommandsTest, LineNumbersTakeTheWidthOfTheNextNumberAndAreStoredForAll)
{
  wxString strText;
  // The last line has no line break: one more would add an empty line and make the count 100.
  for (int i = 1; i <= 99; ++i)
    strText += wxString::Format(i < 99 ? L"line %d\n" : L"line %d", i);
  CTextEditorCtrl* pEditor = MakeEditor();
  pEditor->PopulateFromString(strText, L"a.txt", false);
  ASSERT_EQ(pEditor->GetLineCount(), 99);
  EXPECT_EQ(pEditor->GetMarginWidth(0), 0);
  pEditor->ShowLineNumbers(true);
  // The margin is measured for the number after the last: 99 lines take the width of "100", three
  // digits, plus 10 pixels. A hundredth line therefore fits without widening it.
  EXPECT_EQ(pEditor->GetMarginWidth(0), pEditor->TextWidth(wxSTC_STYLE_LINENUMBER, L"100") + 10);
  EXPECT_TRUE(VRO::COptionsConfig().GetShowLineNumbersInEditor());
  // The toolbar is made after the choice, and its check tool starts in the state chosen.
  EXPECT_TRUE(ToolBar(false)->GetToolState(20321));

  wxCommandEvent tHide(wxEVT_MENU, CTextEditorCtrl::ID_LINE_NUMBERS);
  // The event's number carries the check tool's state; 0 means released, which hides the margin.
  tHide.SetInt(0);
  pEditor->GetEventHandler()->ProcessEvent(tHide);
  EXPECT_EQ(pEditor->GetMarginWidth(0), 0);
  EXPECT_FALSE(VRO::COptionsConfig().GetShowLineNumbersInEditor());
  // A new editor starts from the stored choice, here hidden, without being told.
  MakeEditor()->PopulateFromString(strText, L"a.txt", false);
  EXPECT_FALSE(ToolBar(false)->GetToolState(20321));
  EXPECT_EQ(m_pEditor->GetMarginWidth(0), 0);
  EXPECT_EQ(m_pEditor->GetMarginWidth(1), 0);
  EXPECT_EQ(m_pEditor->GetMarginLeft(), 16);
  EXPECT_EQ(m_pEditor->GetTabWidth(), 4);
}

TEST_F(TextEditorCommandsTest, FontsOfTextAndBinaryFilesAreKeptApart)
{
  CTextEditorCtrl* pText = MakeEditor();
  pText->PopulateFromString(L"text", L"a.txt", true);
  EXPECT_EQ(pText->StyleGetFont(wxSTC_STYLE_DEFAULT).GetPointSize(), 10);
  // Goes to the text editor, which is the current one. The size of its default style changes at
  // once, from 10 to 14 points.
  ChooseFont(wxFont(wxFontInfo(14).FaceName("DejaVu Serif").Bold()));
  EXPECT_EQ(pText->StyleGetFont(wxSTC_STYLE_DEFAULT).GetPointSize(), 14);
  EXPECT_EQ(pText->GetEditorFont().GetFaceName(), L"DejaVu Serif");

  CTextEditorCtrl* pBinary = OpenBinary();
  EXPECT_TRUE(pBinary->IsBinaryFont());
  // The face chosen for text files must not reach an editor that shows a binary file.
  EXPECT_NE(pBinary->GetEditorFont().GetFaceName(), L"DejaVu Serif");
  // OpenBinary has made the binary editor the current one, so this choice is stored for binary
  // files.
  ChooseFont(wxFont(wxFontInfo(9).FaceName("DejaVu Sans Mono")));

  // Both kinds are opened again after both choices. With one shared store the text editor would
  // now come up with the 9 point font chosen last.
  pText = MakeEditor();
  pText->PopulateFromString(L"text", L"a.txt", true);
  EXPECT_EQ(pText->GetEditorFont().GetFaceName(), L"DejaVu Serif");
  EXPECT_EQ(pText->GetEditorFont().GetPointSize(), 14);
  EXPECT_EQ(pText->GetEditorFont().GetWeight(), wxFONTWEIGHT_BOLD);
  // The size is checked in the style as well as in the stored font, so a font that is remembered
  // but not applied would be noticed.
  EXPECT_EQ(pText->StyleGetFont(wxSTC_STYLE_DEFAULT).GetPointSize(), 14);
  pBinary = OpenBinary();
  EXPECT_EQ(pBinary->GetEditorFont().GetFaceName(), L"DejaVu Sans Mono");
  EXPECT_EQ(pBinary->GetEditorFont().GetPointSize(), 9);
}

} // namespace
} // namespace KOLVEX
