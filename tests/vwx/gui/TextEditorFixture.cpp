/*
 * Puts one editor at a time into the host frame and gives the tests real keyboard input, files in
 * a temporary directory and recorded message boxes. SetUp must have given the frame its sizer
 * before MakeEditor runs, and MakeEditor must run before Type or FocusWithoutClick, which use the
 * current editor. AnswerBox queues a reply with the dialog driver ahead of the action that opens
 * the box; what the box showed is then appended to a list that Boxes() returns.
 */
#include "TextEditorFixture.h"

#include "ChildProcess.h"
#include "GuiHarness.h"
#include "StreamBytes.h"
#include "VWXTextEditorCtrl.h"

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <dirent.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>

namespace KOLVEX {
namespace TEST {

void CTextEditorFixture::SetUp()
{
  CControlsFixture::SetUp();
  // A failed ASSERT in the base SetUp returns from that function only, so it is checked here
  // before the frame is used.
  if (HasFatalFailure())
    return;
  m_pHost->SetSizer(new wxBoxSizer(wxVERTICAL));
}

VWX::CTextEditorCtrl* CTextEditorFixture::MakeEditor()
{
  // Destroying the old editor also takes it out of the sizer, so the new one gets the whole frame.
  if (m_pEditor != nullptr)
    m_pEditor->Destroy();
  m_pEditor = new VWX::CTextEditorCtrl(m_pHost, wxBORDER_RAISED);
  m_pHost->GetSizer()->Add(m_pEditor, 1, wxEXPAND);
  m_pHost->Layout();
  return m_pEditor;
}

wxString CTextEditorFixture::File(const std::string& strName, const std::string& strBytes) const
{
  const wxString strPath = m_tDir.File(strName);
  WriteBytes(strPath, strBytes);
  return strPath;
}

std::vector<std::string> CTextEditorFixture::DirectoryNames() const
{
  std::vector<std::string> aNames;
  DIR* pDir = ::opendir(m_tDir.GetPath().c_str());
  for (dirent* pEntry = pDir != nullptr ? ::readdir(pDir) : nullptr; pEntry != nullptr; pEntry = ::readdir(pDir))
    if (std::string(pEntry->d_name) != "." && std::string(pEntry->d_name) != "..")
      aNames.push_back(pEntry->d_name);
  if (pDir != nullptr)
    ::closedir(pDir);
  // readdir gives no fixed order; sorting lets tests compare with a literal list.
  std::sort(aNames.begin(), aNames.end());
  return aNames;
}

bool CTextEditorFixture::Type(int nKey, int nModifiers)
{
  m_pHost->Raise();
  Settle();
  wxUIActionSimulator& tInput = Input();
  tInput.MouseMove(m_pEditor->ClientToScreen(wxPoint(m_pEditor->GetSize().GetWidth() - 30, 8)));
  Settle();
  tInput.MouseClick();
  if (!WaitFor([this] { return m_pEditor->HasFocus(); }))
    return false;
  tInput.Char(nKey, nModifiers);
  Settle();
  return true;
}

bool CTextEditorFixture::FocusWithoutClick()
{
  m_pHost->Raise();
  Settle();
  GdkWindow* pWindow = gtk_widget_get_window(static_cast<GtkWidget*>(m_pHost->GetHandle()));
  // xdotool needs an X window number, which exists only for a realized window on X11.
  if (pWindow == nullptr || !GDK_IS_X11_WINDOW(pWindow))
    return false;
  const std::string strWindow = std::to_string(GDK_WINDOW_XID(pWindow));
  const TChildResult tFocus =
    RunChild({"/usr/bin/xdotool", "windowfocus", "--sync", strWindow}, TEnvChanges(), std::chrono::seconds(10));
  if (tFocus.nStatus != 0)
    return false;
  m_pEditor->SetFocus();
  return WaitFor([this] { return m_pEditor->HasFocus(); });
}

void CTextEditorFixture::AnswerBox(int nAnswer)
{
  // The handler holds its own share of the list, so the list outlives any queued handler.
  std::shared_ptr<std::vector<TShownBox>> pBoxes = m_pBoxes;
  m_pDriver->Answer(nAnswer, [pBoxes](wxDialog& tDialog) {
    TShownBox tBox;
    wxString strText;
    if (wxStaticText* pText = wxDynamicCast(tDialog.FindWindow(wxXmlResource::GetXRCID("stcMessage")), wxStaticText))
      strText = pText->GetLabelText();
    else if (wxMessageDialogBase* pStock = dynamic_cast<wxMessageDialogBase*>(&tDialog))
      strText = pStock->GetMessage();
    // The box wraps long messages at blanks.
    strText.Replace(L"\n", L" ");
    tBox.strText = strText.utf8_string();
    tBox.strCaption = tDialog.GetTitle().utf8_string();
    // Buttons that exist but are hidden are left out, and the names come in this fixed order.
    for (const char* pszButton : {"btnYes", "btnNo", "btnCancel", "btnOK"})
      if (wxWindow* pButton = tDialog.FindWindow(wxXmlResource::GetXRCID(pszButton)); pButton != nullptr && pButton->IsShown())
        tBox.aButtons.push_back(pszButton);
    pBoxes->push_back(tBox);
  });
}

} // namespace TEST
} // namespace KOLVEX
