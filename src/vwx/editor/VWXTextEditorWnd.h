#pragma once
// A text editor control under its toolbar, as the editor windows show a
// text: it forwards the main window's edit commands to the control and
// asks to save changes before it closes or a submit goes on.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VFHEncoding.h"
#include "VRWObjectRef.h"
#include "VRWWorkspace.h"

#include <wx/panel.h>

class wxFindDialogEvent;

namespace KOLVEX {
namespace VDB {
class TMIMERecord;
}
namespace VFH {
class CReadStream;
}
namespace VRM {
class IConnectionProxyBase;
}
namespace VWX {

class CMappingNodeFactory;
class CTextEditorCtrl;

class CTextEditorWnd : public wxPanel
{
public:
  // A text from memory, shown read-only; name chooses the highlighting.
  CTextEditorWnd(wxWindow* pParent, const VCM::CString& strText, long nStyle, bool bBig, const VCM::CString& strName);
  // A local file.
  CTextEditorWnd(wxWindow* pParent, const VCM::CString& strPath, VFH::TEncoding eEncoding, long nStyle,
                 bool bAllowEdit, bool bBig);
  // A file version; a symbolic link is never editable.
  CTextEditorWnd(wxWindow* pParent, VRM::IConnectionProxyBase* pConnection, VFH::CReadStream* pStream,
                 const VCM::CString& strSourceName, const VCM::CString& strPath, const VCM::CString& strDisplayName,
                 const VDB::TMIMERecord& fileType, long nStyle, bool bAllowEdit, bool bBig,
                 VRW::TObjectRef<VRW::CWorkspace> workspace, const VCM::CFilePath& workspacePath,
                 CMappingNodeFactory* pMappingFactory);

  virtual wxWindow* GetWxWnd() { return this; }
  CTextEditorCtrl* GetEditor() const { return m_pEditor; }

  void FindText(const VCM::CString& strText, unsigned int nLine);
  // Offers to save a modified text; false only when the user chose to save
  // and the save failed, so that a submit does not go on with the old file.
  bool CheckForSaves();
  // A modified text asks whether to save (with Cancel when the close may be
  // vetoed); Cancel, or a save that fails, keeps the window.
  void OnCloseWindow(wxCloseEvent& event);
  // Escape: a modified text asks Yes or No; the window closes unless Yes
  // was answered and the save failed.
  void OnExit(wxCommandEvent& event);

private:
  void AddToolbar(bool bBig);
  void BindCommands();
  int AskToSave(long nButtons);
  // The main window's edit commands and the find dialogs' events, passed
  // to the control.
  void OnForward(wxCommandEvent& event);
  void OnForwardUpdate(wxUpdateUIEvent& event);
  void OnFindDialog(wxFindDialogEvent& event);

  CTextEditorCtrl* m_pEditor;
  // The question was answered before a close of our own.
  bool m_bAnswered;

  wxDECLARE_CLASS(CTextEditorWnd);
};

} // namespace VWX
} // namespace KOLVEX
