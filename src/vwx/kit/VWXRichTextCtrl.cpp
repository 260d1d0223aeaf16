/*
 * Moves formatted content between the control's buffer and a string through the XML handler that
 * the constructor registers. Reading serialises the buffer to memory and decodes the bytes;
 * writing passes CRichTextSafety first and falls back to showing the string as plain text. The
 * context menu leads its two formatting commands to OnFormat, while its editing items carry
 * standard ids that wxRichTextCtrl handles itself.
 */
#include "VWXRichTextCtrl.h"

#include "VWXRichTextSafety.h"
#include "VWXToolkitSettings.h"

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextformatdlg.h>
#include <wx/richtext/richtextxml.h>

#include <algorithm>
#include <string>

namespace KOLVEX {
namespace VWX {

namespace {

const long CHARACTER_PAGES = wxRICHTEXT_FORMAT_FONT;
const long PARAGRAPH_PAGES =
  wxRICHTEXT_FORMAT_FONT | wxRICHTEXT_FORMAT_TABS | wxRICHTEXT_FORMAT_BULLETS | wxRICHTEXT_FORMAT_INDENTS_SPACING;
const int PARAGRAPH_APPLY = wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_OPTIMIZE;
// Adds the characters-only flag, so a character format leaves the paragraphs' own attributes
// alone.
const int CHARACTER_APPLY = PARAGRAPH_APPLY | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY;

} // namespace

wxIMPLEMENT_CLASS(CRichTextCtrl, wxRichTextCtrl);

// clang-format off
wxBEGIN_EVENT_TABLE(CRichTextCtrl, wxRichTextCtrl)
  EVT_CONTEXT_MENU(CRichTextCtrl::OnContextMenu)
  EVT_MENU(CRichTextCtrl::ID_FORMAT_CHARACTER, CRichTextCtrl::OnFormat)
  EVT_MENU(CRichTextCtrl::ID_FORMAT_PARAGRAPH, CRichTextCtrl::OnFormat)
  EVT_UPDATE_UI(CRichTextCtrl::ID_FORMAT_CHARACTER, CRichTextCtrl::OnUpdateReadOnly)
  EVT_UPDATE_UI(CRichTextCtrl::ID_FORMAT_PARAGRAPH, CRichTextCtrl::OnUpdateReadOnly)
wxEND_EVENT_TABLE()
// clang-format on

CRichTextCtrl::CRichTextCtrl(wxWindow* pParent, int nId, const VCM::CString& strValue, const wxPoint& tPosition,
                             const wxSize& tSize, long nStyle)
  : wxRichTextCtrl(pParent, nId, strValue, tPosition, tSize, nStyle, wxDefaultValidator, wxTextCtrlNameStr),
    m_pXMLHandler(new wxRichTextXMLHandler(L"XML", L"xml", wxRICHTEXT_TYPE_XML))
{
  wxRichTextBuffer::AddHandler(m_pXMLHandler);
  // The base class sized the control before this class's best size was
  // there to ask.
  InvalidateBestSize();
  SetInitialSize(tSize);
}

// Takes the larger value in each direction separately: a base size of 10 by 40 against bars
// needing 30 by 30 gives 30 by 40.
wxSize CRichTextCtrl::DoGetBestSize() const
{
  const wxSize tBest = wxRichTextCtrl::DoGetBestSize();
  const wxSize tBars = CToolkitSettings::ScrollBarsLeastSize(*this);
  return wxSize(std::max(tBest.x, tBars.x), std::max(tBest.y, tBars.y));
}

bool CRichTextCtrl::GetFormattedText(VCM::CString& strText)
{
  wxMemoryOutputStream tStream;
  if (!m_pXMLHandler->SaveFile(&GetBuffer(), tStream))
    return false;
  // The string is sized before the copy because CopyTo writes into its existing bytes and does not
  // grow it.
  const size_t nSize = tStream.GetSize();
  std::string strBytes(nSize, '\0');
  tStream.CopyTo(&strBytes[0], nSize);
  strText = VCM::CString::FromUTF8Strict(strBytes);
  return true;
}

bool CRichTextCtrl::SetFormattedText(const VCM::CString& strText)
{
  // Only the very first character decides, so XML with a blank before its "<" is shown as plain
  // text and still returns true.
  if (strText.empty() || strText[0] != L'<')
  {
    SetValue(strText);
    return true;
  }
  // The memory stream reads these bytes in place, so strBytes has to live until LoadFile is done.
  const std::string strBytes = strText.ToUTF8String();
  wxMemoryInputStream tStream(strBytes.data(), strBytes.size());
  // The text may come from a server: the handler sees only what is safe.
  if (!CRichTextSafety::IsSafe(strText) || !m_pXMLHandler->LoadFile(&GetBuffer(), tStream))
  {
    // Replaces whatever a failed load may have left in the buffer, so the user sees the whole
    // string and not a part of the document.
    SetValue(strText);
    return false;
  }
  // What the control's own file loading does after the buffer changed.
  SetInsertionPoint(0);
  // LoadFile filled the buffer behind the control's back; without these steps the layout, caret
  // and scroll bars would still belong to the old content.
  LayoutContent();
  PositionCaret();
  SetupScrollbars(true);
  Refresh(false);
  return true;
}

void CRichTextCtrl::OnContextMenu(wxContextMenuEvent&)
{
  wxMenu tMenu;
  tMenu.Append(ID_FORMAT_CHARACTER, L"&Formatting", wxEmptyString);
  tMenu.Append(ID_FORMAT_PARAGRAPH, L"&Paragraph Formatting", wxEmptyString);
  tMenu.AppendSeparator();
  tMenu.Append(wxID_UNDO, L"Undo\tCtrl+Z", wxEmptyString);
  tMenu.Append(wxID_REDO, L"Redo\tCtrl+Y", wxEmptyString);
  tMenu.AppendSeparator();
  tMenu.Append(wxID_CUT, L"Cut\tCtrl+X", wxEmptyString);
  tMenu.Append(wxID_COPY, L"&Copy\tCtrl+C", wxEmptyString);
  tMenu.Append(wxID_PASTE, L"Paste\tCtrl+V", wxEmptyString);
  tMenu.Append(wxID_CLEAR, L"Delete", wxEmptyString);
  tMenu.AppendSeparator();
  tMenu.Append(wxID_SELECTALL, L"Select &All", wxEmptyString);
  PopupMenu(&tMenu);
}

void CRichTextCtrl::OnFormat(wxCommandEvent& event)
{
  const bool bParagraph = event.GetId() == ID_FORMAT_PARAGRAPH;
  // Without a selection the format covers the whole text. The range's end is exclusive, hence the
  // one added to the last position.
  const wxRichTextRange tRange = HasSelection() ? GetSelectionRange() : wxRichTextRange(0, GetLastPosition() + 1);
  wxRichTextFormattingDialog tDialog(bParagraph ? PARAGRAPH_PAGES : CHARACTER_PAGES, this, _("Formatting"), wxID_ANY,
                                     wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
  // Fills the dialog with the range's present style before it is shown; the same range then takes
  // the result, and Cancel changes nothing.
  tDialog.GetStyle(this, tRange);
  CToolkitSettings::PrepareFirstShow(&tDialog);
  if (tDialog.ShowModal() == wxID_OK)
    tDialog.ApplyStyle(this, tRange, bParagraph ? PARAGRAPH_APPLY : CHARACTER_APPLY);
}

void CRichTextCtrl::OnUpdateReadOnly(wxUpdateUIEvent& event)
{
  // Greys both formatting commands while the control is disabled.
  event.Enable(IsEnabled());
}

} // namespace VWX
} // namespace KOLVEX
