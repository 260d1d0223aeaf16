/*
 * Sets up the text control and answers its menu, tool bar and keyboard commands, whose entries
 * come from the constant tables below. The event table leads each command to a handler, while the
 * update-UI handlers enable or grey the tools by the read-only state, the undo history, the
 * selection and the clipboard. The choices of font and line numbers are written to the options as
 * they are made, and read back by LoadFont and AppendToolbarTools. m_tEditorFont holds the font
 * last loaded or chosen, and m_bBinaryFont is passed along whenever the stored font is read or
 * written.
 */
#include "VWXTextEditorCtrl.h"

#include "VROOptionsConfig.h"
#include "VWXFindDlg.h"
#include "VWXImageFactory.h"
#include "VWXMainFrame.h"

#include <wx/fontdlg.h>
#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWX {

namespace {

// LEFT_MARGIN is a width in pixels and TAB_WIDTH a count of characters, while NUMBER_MARGIN and
// SYMBOL_MARGIN are indexes of margins.
const int LEFT_MARGIN = 16;
const int TAB_WIDTH = 4;
const int NUMBER_MARGIN = 0;
const int SYMBOL_MARGIN = 1;
// Pixels beside the widest line number.
const int NUMBER_PADDING = 10;

// One position on the tool bar. nCommand alone decides between button and separator, so the image
// in a separator's row is a filler that is not read.
struct TTool
{
  int nCommand;
  ETBImageId nImage;
  const wchar_t* pszShortHelp;
  const wchar_t* pszLongHelp;
};

// 0 marks a separator.
const TTool TOOLS[] = {
  {CTextEditorCtrl::ID_SAVE, TBIMG_SAVE, L"Save (Ctrl+S)", L"Save the current detail window item"},
  {0, TBIMG_SAVE, nullptr, nullptr},
  {CTextEditorCtrl::ID_UNDO, TBIMG_UNDO, L"Undo (Ctrl+Z)", L"Undo the last action"},
  {CTextEditorCtrl::ID_REDO, TBIMG_REDO, L"Redo (Ctrl+Y)", L"Redo the next action"},
  {0, TBIMG_SAVE, nullptr, nullptr},
  {CTextEditorCtrl::ID_FIND, TBIMG_FIND, L"Find (Ctrl+F)", L"Find specified text"},
  {CTextEditorCtrl::ID_FIND_NEXT, TBIMG_FIND_NEXT, L"Find Next (F3)", L"Find Next"},
  {CTextEditorCtrl::ID_FIND_PREVIOUS, TBIMG_FIND_PREVIOUS, L"Find Previous(Shift+F3)", L"Find Previous"},
  {0, TBIMG_SAVE, nullptr, nullptr},
  {CTextEditorCtrl::ID_CUT, TBIMG_CUT, L"Cut (Ctrl+X)", L"Cut the selected text"},
  {CTextEditorCtrl::ID_COPY, TBIMG_COPY, L"Copy (Ctrl+C)", L"Copy the selected text"},
  {CTextEditorCtrl::ID_PASTE, TBIMG_PASTE, L"Paste (Ctrl+V)", L"Paste the contents of the clipboard"},
  {CTextEditorCtrl::ID_DELETE, TBIMG_DELETE, L"Delete", L"Delete the selected text"},
  {0, TBIMG_SAVE, nullptr, nullptr},
};
// Kept out of TOOLS because it is a check tool, which is added by a different call than the plain
// buttons.
const TTool LINE_NUMBERS_TOOL = {CTextEditorCtrl::ID_LINE_NUMBERS, TBIMG_LINE_NUMBERS, L"Show/Hide line numbers",
                                 L"Toggles whether the numbers for each line should be displayed down the left "
                                 L"margin"};
const TTool FONT_TOOL = {CTextEditorCtrl::ID_FONT, TBIMG_FONT, L"Font", L"Change the font of the displayed text"};

struct TAccelerator
{
  int nFlags;
  int nKey;
  int nCommand;
};

// Ctrl+S and Escape carry the host's ids, for which this control's event table has no entry. As
// command events they travel on up to the parent windows, so Ctrl+S does not reach OnSave through
// this table.
const TAccelerator ACCELERATORS[] = {
  {wxACCEL_CTRL, 'Z', CTextEditorCtrl::ID_UNDO},
  {wxACCEL_CTRL, 'A', CTextEditorCtrl::ID_SELECT_ALL},
  {wxACCEL_CTRL, 'Y', CTextEditorCtrl::ID_REDO},
  {wxACCEL_CTRL, 'F', CTextEditorCtrl::ID_FIND},
  {wxACCEL_CTRL, 'X', CTextEditorCtrl::ID_CUT},
  {wxACCEL_CTRL, 'C', CTextEditorCtrl::ID_COPY},
  {wxACCEL_CTRL, 'V', CTextEditorCtrl::ID_PASTE},
  {wxACCEL_CTRL, 'S', CTextEditorCtrl::ID_HOST_SAVE},
  {wxACCEL_NORMAL, WXK_F3, CTextEditorCtrl::ID_FIND_NEXT},
  {wxACCEL_SHIFT, WXK_F3, CTextEditorCtrl::ID_FIND_PREVIOUS},
  {wxACCEL_NORMAL, WXK_ESCAPE, CTextEditorCtrl::ID_HOST_CLOSE},
  {wxACCEL_CTRL, 'G', CTextEditorCtrl::ID_GOTO_LINE},
};

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CTextEditorCtrl, CEditFrameXMLParser)
  EVT_MENU(ID_SAVE, CTextEditorCtrl::OnSave)
  EVT_MENU(ID_UNDO, CTextEditorCtrl::OnUndo)
  EVT_MENU(ID_REDO, CTextEditorCtrl::OnRedo)
  EVT_MENU(ID_CUT, CTextEditorCtrl::OnCut)
  EVT_MENU(ID_COPY, CTextEditorCtrl::OnCopy)
  EVT_MENU(ID_PASTE, CTextEditorCtrl::OnPaste)
  EVT_MENU(ID_DELETE, CTextEditorCtrl::OnDelete)
  EVT_MENU(ID_DELETE_SELECTION, CTextEditorCtrl::OnDelete)
  EVT_MENU(ID_SELECT_ALL, CTextEditorCtrl::OnSelectAll)
  EVT_MENU(ID_FONT, CTextEditorCtrl::OnChangeFont)
  EVT_MENU(ID_LINE_NUMBERS, CTextEditorCtrl::OnShowLineNumbers)
  EVT_UPDATE_UI(ID_SAVE, CTextEditorCtrl::OnUpdateSave)
  EVT_UPDATE_UI(ID_UNDO, CTextEditorCtrl::OnUpdateUndo)
  EVT_UPDATE_UI(ID_REDO, CTextEditorCtrl::OnUpdateRedo)
  EVT_UPDATE_UI(ID_CUT, CTextEditorCtrl::OnUpdateCut)
  EVT_UPDATE_UI(ID_COPY, CTextEditorCtrl::OnUpdateCopy)
  EVT_UPDATE_UI(ID_PASTE, CTextEditorCtrl::OnUpdatePaste)
  EVT_UPDATE_UI(ID_DELETE, CTextEditorCtrl::OnUpdateDelete)
  EVT_UPDATE_UI(ID_FONT, CTextEditorCtrl::OnUpdateTrue)
  EVT_UPDATE_UI(ID_LINE_NUMBERS, CTextEditorCtrl::OnUpdateTrue)
  EVT_MENU(ID_FIND, CTextEditorCtrl::OnFind)
  EVT_MENU(ID_FIND_NEXT, CTextEditorCtrl::OnFindNext)
  EVT_MENU(ID_FIND_PREVIOUS, CTextEditorCtrl::OnFindPrev)
  EVT_MENU(ID_REPLACE, CTextEditorCtrl::OnReplace)
  EVT_MENU(ID_GOTO_LINE, CTextEditorCtrl::OnGotoLine)
  EVT_UPDATE_UI(ID_FIND, CTextEditorCtrl::OnUpdateFind)
  EVT_UPDATE_UI(ID_FIND_NEXT, CTextEditorCtrl::OnUpdateFindNext)
  EVT_UPDATE_UI(ID_FIND_PREVIOUS, CTextEditorCtrl::OnUpdateFindPrev)
  EVT_UPDATE_UI(ID_REPLACE, CTextEditorCtrl::OnUpdateReplace)
  EVT_FIND(wxID_ANY, CTextEditorCtrl::OnFindDialog)
  EVT_FIND_NEXT(wxID_ANY, CTextEditorCtrl::OnFindDialog)
  EVT_FIND_REPLACE(wxID_ANY, CTextEditorCtrl::OnFindDialog)
  EVT_FIND_REPLACE_ALL(wxID_ANY, CTextEditorCtrl::OnFindDialog)
  EVT_FIND_CLOSE(wxID_ANY, CTextEditorCtrl::OnFindDialog)
  EVT_KEY_DOWN(CTextEditorCtrl::OnKeyDown)
wxEND_EVENT_TABLE()
// clang-format on

CTextEditorCtrl::CTextEditorCtrl(wxWindow* pParent, long nStyle)
  : CEditFrameXMLParser(pParent, nStyle),
    m_nFindFlags(0),
    m_tFindReplaceData(wxFR_DOWN),
    m_pFindDlg(nullptr),
    m_pReplaceDlg(nullptr),
    m_eEncoding(VFH::encSystem),
    m_nSearchStart(0),
    m_bStartReached(false),
    m_bAllowEdit(false),
    m_pMappingFactory(nullptr),
    m_pFileType(nullptr),
    m_bBinaryFont(false),
    m_eByteOrderMark(VFH::bomNone)
{
  // A width of 0 hides a margin. The line numbers appear once ShowLineNumbers gives theirs a
  // width.
  SetMarginWidth(NUMBER_MARGIN, 0);
  SetMarginWidth(SYMBOL_MARGIN, 0);
  // This is blank space between the margins and the text, not one of the numbered margins.
  SetMarginLeft(LEFT_MARGIN);
  SetTabWidth(TAB_WIDTH);
  CreateAcceleratorTable();
}

CTextEditorCtrl::~CTextEditorCtrl() {}

// The list is returned by value, so a caller can add to its copy without touching ACCELERATORS.
VCM::CArray<wxAcceleratorEntry> CTextEditorCtrl::GetAcceleratorEntries() const
{
  VCM::CArray<wxAcceleratorEntry> aEntries;
  for (const TAccelerator& tEntry : ACCELERATORS)
    aEntries.Add(wxAcceleratorEntry(tEntry.nFlags, tEntry.nKey, tEntry.nCommand));
  return aEntries;
}

void CTextEditorCtrl::CreateAcceleratorTable()
{
  const VCM::CArray<wxAcceleratorEntry> aEntries = GetAcceleratorEntries();
  // wxAcceleratorTable takes a count and a pointer to adjoining entries, which the vector
  // provides. Setting the table replaces the control's former one as a whole, so it has to hold
  // every shortcut.
  std::vector<wxAcceleratorEntry> aTable;
  for (int i = 0; i < aEntries.GetCount(); ++i)
    aTable.push_back(aEntries[i]);
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(aTable.size()), aTable.data()));
}

// The empty face name leaves it to the toolkit to pick a face from the fixed-pitch family.
wxFont CTextEditorCtrl::DefaultFont()
{
  return wxFont(VRO::CFont::DEFAULT_POINT_SIZE, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                false, wxEmptyString, wxFONTENCODING_DEFAULT);
}

// Brings font and m_tEditorFont into agreement in either case. With a stored font, the member is
// filled from the options and copied into font; without one, font becomes fixed-pitch but keeps
// the caller's style, weight and size, and the member is taken from it. Nothing is written to the
// options here.
void CTextEditorCtrl::LoadFont(wxFont& font)
{
  if (VRO::COptionsConfig().GetEditorFont(m_bBinaryFont, m_tEditorFont))
  {
    font.SetStyle(static_cast<wxFontStyle>(m_tEditorFont.GetStyle()));
    font.SetNumericWeight(m_tEditorFont.GetWeight());
    font.SetFaceName(m_tEditorFont.GetFaceName());
    font.SetPointSize(m_tEditorFont.GetPointSize());
    return;
  }
  font.SetFamily(wxFONTFAMILY_TELETYPE);
  m_tEditorFont = VRO::CFont(font.GetStyle(), font.GetNumericWeight(), VCM::CString(font.GetFaceName()),
                             font.GetPointSize());
}

void CTextEditorCtrl::ShowLineNumbers(bool bShow)
{
  int nWidth = 0;
  // With 99 lines the text measured is "100", so the margin already has room for the next digit.
  // The width is worked out at the time of the call, from the line count of that moment.
  if (bShow)
    nWidth = TextWidth(wxSTC_STYLE_LINENUMBER, wxString::Format(L"%d", GetLineCount() + 1)) + NUMBER_PADDING;
  SetMarginWidth(NUMBER_MARGIN, nWidth);
  // Stored on each call, also on the one AppendToolbarTools makes with the value it has just read.
  VRO::COptionsConfig().SetShowLineNumbersInEditor(bShow);
}

// Adds nothing without a tool bar or a main frame, as the bitmaps and the plain tools come from
// the frame. Realize is not called here; the caller has to do so after its last tool.
void CTextEditorCtrl::AppendToolbarTools(wxToolBar* pToolBar, bool bBig)
{
  CFrameBase* pFrame = GetMainFrameBase();
  if (pToolBar == nullptr || pFrame == nullptr)
    return;
  // The bitmap size has to be known before the bar is realized, so it is set ahead of the tools.
  pToolBar->SetToolBitmapSize(bBig ? wxSize(24, 24) : wxSize(16, 16));
  for (const TTool& tTool : TOOLS)
  {
    if (tTool.nCommand == 0)
      pToolBar->AddSeparator();
    else
      pFrame->AddTBTool(pToolBar, tTool.nCommand, !bBig, tTool.nImage, tTool.pszShortHelp, tTool.pszLongHelp);
  }
  const ETBImageId nImage = LINE_NUMBERS_TOOL.nImage;
  // A check tool keeps its pressed state, which OnShowLineNumbers reads from the event to decide
  // between showing and hiding.
  pToolBar->AddCheckTool(LINE_NUMBERS_TOOL.nCommand, wxEmptyString,
                         bBig ? pFrame->GetBigToolbarBitmap(nImage) : pFrame->GetToolbarBitmap(nImage),
                         bBig ? pFrame->GetBigToolbarDisabledBitmap(nImage) : pFrame->GetToolbarDisabledBitmap(nImage),
                         LINE_NUMBERS_TOOL.pszShortHelp, LINE_NUMBERS_TOOL.pszLongHelp);
  // ToggleTool only changes the look of the button and sends no command, so the margin needs its
  // own call. Both use the same stored value and therefore start out in step.
  const bool bShow = VRO::COptionsConfig().GetShowLineNumbersInEditor();
  ShowLineNumbers(bShow);
  pToolBar->ToggleTool(LINE_NUMBERS_TOOL.nCommand, bShow);
  pFrame->AddTBTool(pToolBar, FONT_TOOL.nCommand, !bBig, FONT_TOOL.nImage, FONT_TOOL.pszShortHelp,
                    FONT_TOOL.pszLongHelp);
}

// Cancelling the dialog, or getting no valid font from it, leaves the member, the text's styles
// and the options as they were. Otherwise all three take the chosen font.
void CTextEditorCtrl::OnChangeFont(wxCommandEvent& /*event*/)
{
  wxFont tInitial = DefaultFont();
  // An empty face name means that no font has been loaded or chosen yet, so the dialog then starts
  // from the default font.
  if (!m_tEditorFont.GetFaceName().empty())
  {
    tInitial.SetStyle(static_cast<wxFontStyle>(m_tEditorFont.GetStyle()));
    tInitial.SetNumericWeight(m_tEditorFont.GetWeight());
    tInitial.SetFaceName(m_tEditorFont.GetFaceName());
    tInitial.SetPointSize(m_tEditorFont.GetPointSize());
  }
  wxFontData tData;
  tData.SetInitialFont(tInitial);
  // The stored font is built from style, weight, face and size alone, so effects such as underline
  // or colour would be lost if the dialog offered them.
  tData.SetAllowSymbols(false);
  tData.EnableEffects(false);
  wxFontDialog tDialog(this, tData);
  if (tDialog.ShowModal() != wxID_OK)
    return;
  const wxFont tChosen = tDialog.GetFontData().GetChosenFont();
  if (!tChosen.IsOk())
    return;
  m_tEditorFont = VRO::CFont(tChosen.GetStyle(), tChosen.GetNumericWeight(), VCM::CString(tChosen.GetFaceName()),
                             tChosen.GetPointSize());
  SetStyles(tChosen);
  VRO::COptionsConfig().SetEditorFont(m_bBinaryFont, m_tEditorFont);
}

void CTextEditorCtrl::OnShowLineNumbers(wxCommandEvent& event)
{
  ShowLineNumbers(event.IsChecked());
}

void CTextEditorCtrl::OnSave(wxCommandEvent& /*event*/)
{
  SaveFile();
}

// The accelerators reach these whatever the update-UI answers say.
void CTextEditorCtrl::OnUndo(wxCommandEvent& /*event*/)
{
  if (!GetReadOnly())
    Undo();
}

void CTextEditorCtrl::OnRedo(wxCommandEvent& /*event*/)
{
  if (!GetReadOnly())
    Redo();
}

void CTextEditorCtrl::OnCut(wxCommandEvent& /*event*/)
{
  if (!GetReadOnly())
    Cut();
}

// Copying changes nothing in the text, so unlike cut and paste it needs no read-only check.
void CTextEditorCtrl::OnCopy(wxCommandEvent& /*event*/)
{
  Copy();
}

void CTextEditorCtrl::OnPaste(wxCommandEvent& /*event*/)
{
  if (!GetReadOnly())
    Paste();
}

// Serves both ID_DELETE and ID_DELETE_SELECTION. Clear works on the selection; it is ClearAll that
// would empty the whole document.
void CTextEditorCtrl::OnDelete(wxCommandEvent& /*event*/)
{
  if (!GetReadOnly())
    Clear();
}

void CTextEditorCtrl::OnSelectAll(wxCommandEvent& /*event*/)
{
  SelectAll();
}

// Follows the read-only state and not whether the text was modified, so saving is also offered for
// unchanged text.
void CTextEditorCtrl::OnUpdateSave(wxUpdateUIEvent& event)
{
  event.Enable(!GetReadOnly());
}

void CTextEditorCtrl::OnUpdateUndo(wxUpdateUIEvent& event)
{
  event.Enable(!GetReadOnly() && CanUndo());
}

void CTextEditorCtrl::OnUpdateRedo(wxUpdateUIEvent& event)
{
  event.Enable(!GetReadOnly() && CanRedo());
}

void CTextEditorCtrl::OnUpdateCut(wxUpdateUIEvent& event)
{
  // Cutting both changes the text and needs something selected, so either a read-only text or an
  // empty selection greys it.
  event.Enable(!GetReadOnly() && !GetSelectedText().empty());
}

void CTextEditorCtrl::OnUpdateCopy(wxUpdateUIEvent& event)
{
  event.Enable(!GetSelectedText().empty());
}

void CTextEditorCtrl::OnUpdatePaste(wxUpdateUIEvent& event)
{
  event.Enable(!GetReadOnly() && CanPaste());
}

void CTextEditorCtrl::OnUpdateDelete(wxUpdateUIEvent& event)
{
  event.Enable(!GetReadOnly() && !GetSelectedText().empty());
}

// Used for the font and line number tools, which affect only the display and so stay available for
// a read-only text.
void CTextEditorCtrl::OnUpdateTrue(wxUpdateUIEvent& event)
{
  event.Enable(true);
}

} // namespace VWX
} // namespace KOLVEX
