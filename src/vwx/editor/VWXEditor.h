#pragma once
// The editor as perspectives, floating frames and the changeset dialog place
// it: a panel that shows one file, as a picture when it loads as one and
// else as text, and hands find, save-before-submit and close to the text
// editor it hosts. Each fill replaces the window it hosts.

#include "KVXPlatformTypes.h"
#include "VCMString.h"
#include "VFHEncoding.h"
#include "VRWObjectRef.h"
#include "VWXWndDetail.h"

#include <wx/panel.h>

class wxBoxSizer;

namespace KOLVEX {

namespace VDB {
class TMIMERecord;
} // namespace VDB

namespace VWX {

class CImageEditorWnd;
class CMappingNodeFactory;
class CTextEditorWnd;

class CEditor : public wxPanel, public IWndDetail
{
public:
  // Empty until filled; the text editors Populate makes take the style.
  CEditor(wxWindow* pParent, CPerspectivePtr perspective, long nTextStyle, bool bLargeIcons);
  // A text from memory, read-only, in the perspective's containing window;
  // name chooses the highlighting.
  CEditor(CPerspectivePtr perspective, const VCM::CString& strText, bool bLargeIcons, const VCM::CString& strName);
  // A local file; the title is the opener's.
  CEditor(wxWindow* pParent, CPerspectivePtr perspective, const VCM::CString& strTitle, const VCM::CString& strPath,
          VFH::TEncoding nEncoding, bool bEditable, bool bLargeIcons);
  // A server or workspace file, fetched to the path already, in the
  // perspective's containing window; name chooses the highlighting.
  CEditor(CPerspectivePtr perspective, VRM::IConnectionProxyBase* pProxy, const VCM::CString& strName,
          const VCM::CString& strPath, const VDB::TMIMERecord& fileType, bool bEditable, bool bLargeIcons,
          VRW::TObjectRef<VRW::CWorkspace> workspace, const VCM::CFilePath& workspacePath,
          CMappingNodeFactory* pFactory);

  // The content comes from the path, or from the stream when the path is
  // empty (a copy of its bytes decides whether it is a picture); the stream
  // stays the caller's.
  void Populate(VRM::IConnectionProxyBase* pProxy, VFH::CReadStream* pStream, const VCM::CString& strPath,
                const VCM::CString& strSavePath, const VCM::CString& strName, const VDB::TMIMERecord& fileType,
                bool bEditable, VRW::TObjectRef<VRW::CWorkspace> workspace, const VCM::CFilePath& workspacePath,
                CMappingNodeFactory* pFactory);

  // --- IWndDetail ---
  // Offers to save a modified text; false when the save was chosen and
  // failed.
  bool OnPreSubmit() override;
  wxWindow* GetWxWnd() override { return this; }
  // Lays the panel out again.
  void Populate() override;

  // The next occurrence of the text from the start of the 1-based line (0:
  // from the caret); nothing for a picture.
  void FindText(const VCM::CString& strText, unsigned int nLine);
  // A copy of the stream's stored bytes in a new temporary file; the path
  // alone for a null stream, an empty one when the copy failed.
  static void CreateTempFile(VFH::CReadStream* pStream, VCM::CString& strPath);

  CTextEditorWnd* GetTextEditorWnd() const { return m_pTextEditorWnd; }
  CImageEditorWnd* GetImageEditorWnd() const { return m_pImageEditorWnd; }

private:
  // Whether the file is shown as a picture: the image editor is made when
  // it is one (a white view, and a warning, for one too large to decode).
  bool HostImage(const VCM::CString& strPath, const VCM::CString& strName);
  void Host(wxWindow* pWindow);
  void OnExit(wxCommandEvent& event);
  void OnCloseWindow(wxCloseEvent& event);

  CTextEditorWnd* m_pTextEditorWnd;
  CImageEditorWnd* m_pImageEditorWnd;
  long m_lTextStyle;
  wxBoxSizer* m_pSizer;
  bool m_bLargeIcons;
  // The save question was answered before a close of our own.
  bool m_bAnswered;

  wxDECLARE_CLASS(CEditor);
  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
