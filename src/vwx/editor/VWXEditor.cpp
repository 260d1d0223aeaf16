#include "VWXEditor.h"

#include "VCMFilePath.h"
#include "VDBMIMERecord.h"
#include "VRWWorkspace.h"
#include "VWXImageEditorWnd.h"
#include "VWXImageLoad.h"
#include "VWXRawTempCopy.h"
#include "VWXTextEditorWnd.h"

#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int ID_CLOSE = 20107;
// The text editors of the opening constructors; the changeset dialog gives
// its own to Populate.
const long OPENED_TEXT_STYLE = wxBORDER_RAISED;

} // namespace

wxIMPLEMENT_CLASS(CEditor, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(CEditor, wxPanel)
  EVT_MENU(ID_CLOSE, CEditor::OnExit)
  EVT_CLOSE(CEditor::OnCloseWindow)
wxEND_EVENT_TABLE()
// clang-format on

CEditor::CEditor(wxWindow* pParent, CPerspectivePtr perspective, long nTextStyle, bool bLargeIcons)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, wxPanelNameStr),
    IWndDetail(perspective, WND_TYPE_EDITOR, false), m_pTextEditorWnd(nullptr), m_pImageEditorWnd(nullptr),
    m_lTextStyle(nTextStyle), m_pSizer(new wxBoxSizer(wxVERTICAL)), m_bLargeIcons(bLargeIcons), m_bAnswered(false)
{
  SetSizer(m_pSizer);
}

CEditor::CEditor(CPerspectivePtr perspective, const VCM::CString& strText, bool bLargeIcons,
                 const VCM::CString& strName)
  : CEditor(perspective.GetContainingWnd(), perspective, 0, bLargeIcons)
{
  m_pTextEditorWnd = new CTextEditorWnd(this, strText, OPENED_TEXT_STYLE, m_bLargeIcons, strName);
  Host(m_pTextEditorWnd);
}

CEditor::CEditor(wxWindow* pParent, CPerspectivePtr perspective, const VCM::CString& /*strTitle*/,
                 const VCM::CString& strPath, VFH::TEncoding nEncoding, bool bEditable, bool bLargeIcons)
  : CEditor(pParent, perspective, 0, bLargeIcons)
{
  if (HostImage(strPath, strPath))
    return;
  m_pTextEditorWnd = new CTextEditorWnd(this, strPath, nEncoding, OPENED_TEXT_STYLE, bEditable, m_bLargeIcons);
  Host(m_pTextEditorWnd);
}

CEditor::CEditor(CPerspectivePtr perspective, VRM::IConnectionProxyBase* pProxy, const VCM::CString& strName,
                 const VCM::CString& strPath, const VDB::TMIMERecord& fileType, bool bEditable, bool bLargeIcons,
                 VRW::TObjectRef<VRW::CWorkspace> workspace, const VCM::CFilePath& workspacePath,
                 CMappingNodeFactory* pFactory)
  : CEditor(perspective.GetContainingWnd(), perspective, 0, bLargeIcons)
{
  if (HostImage(strPath, strName))
    return;
  m_pTextEditorWnd = new CTextEditorWnd(this, pProxy, nullptr, strPath, strPath, strName, fileType, OPENED_TEXT_STYLE,
                                        bEditable, m_bLargeIcons, workspace, workspacePath, pFactory);
  Host(m_pTextEditorWnd);
}

void CEditor::Populate(VRM::IConnectionProxyBase* pProxy, VFH::CReadStream* pStream, const VCM::CString& strPath,
                       const VCM::CString& strSavePath, const VCM::CString& strName,
                       const VDB::TMIMERecord& fileType, bool bEditable, VRW::TObjectRef<VRW::CWorkspace> workspace,
                       const VCM::CFilePath& workspacePath, CMappingNodeFactory* pFactory)
{
  m_pSizer->Clear(true);
  m_pTextEditorWnd = nullptr;
  m_pImageEditorWnd = nullptr;
  VCM::CString strContentPath = strPath;
  if (strContentPath.empty())
    CreateTempFile(pStream, strContentPath);
  if (!HostImage(strContentPath, strName.empty() ? strContentPath : strName))
  {
    m_pTextEditorWnd = new CTextEditorWnd(this, pProxy, pStream, strPath, strSavePath, strName, fileType,
                                          m_lTextStyle, bEditable, m_bLargeIcons, workspace, workspacePath, pFactory);
    Host(m_pTextEditorWnd);
  }
  Layout();
}

void CEditor::Populate()
{
  Layout();
}

bool CEditor::OnPreSubmit()
{
  return m_pTextEditorWnd == nullptr || m_pTextEditorWnd->CheckForSaves();
}

void CEditor::FindText(const VCM::CString& strText, unsigned int nLine)
{
  if (m_pTextEditorWnd != nullptr)
    m_pTextEditorWnd->FindText(strText, nLine);
}

void CEditor::CreateTempFile(VFH::CReadStream* pStream, VCM::CString& strPath)
{
  CopyStreamToTempFile(pStream, strPath);
}

// The image is the window's copy; the panel keeps none.
bool CEditor::HostImage(const VCM::CString& strPath, const VCM::CString& strName)
{
  wxImage image;
  const TImageLoadResult result = LoadImageForView(strPath, image);
  if (result.nResult == IMAGE_NONE)
    return false;
  // A picture too large to decode is still no text: its view stays white.
  if (result.nResult == IMAGE_TOO_LARGE)
    WarnImageTooLarge(strName, result);
  m_pImageEditorWnd = new CImageEditorWnd(this, &image, m_bLargeIcons);
  Host(m_pImageEditorWnd);
  return true;
}

void CEditor::Host(wxWindow* pWindow)
{
  m_pSizer->Add(pWindow, 1, wxEXPAND, 0);
}

// Escape, or the close command routed here: a modified text asks Yes or
// No, and a save that fails keeps the editor, so no edit is lost by a close
// that cannot be vetoed.
void CEditor::OnExit(wxCommandEvent& /*event*/)
{
  if (m_pTextEditorWnd != nullptr && !m_pTextEditorWnd->CheckForSaves())
    return;
  // A host's close handler may destroy the panel.
  wxWeakRef<CEditor> self(this);
  m_bAnswered = true;
  Close(true);
  if (self)
    m_bAnswered = false;
}

// Handled, not skipped: a panel's Close answers whether a handler took the
// event and did not veto it.
void CEditor::OnCloseWindow(wxCloseEvent& event)
{
  if (m_pTextEditorWnd != nullptr && !m_bAnswered)
    m_pTextEditorWnd->OnCloseWindow(event);
}

} // namespace VWX
} // namespace KOLVEX
