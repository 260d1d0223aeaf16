#pragma once
// The client's text editor: a local file, a file version from the server
// or a text from memory, coloured by language, with undo, the clipboard,
// line numbers and a font of the user's choosing, saved back in the file's
// own encoding, byte-order mark and line-end style. Typing into a
// read-only workspace file offers to check it out or to make it writable.
//
// Split by concern: VWXTextEditorCtrl.cpp (construction, commands,
// toolbar, font, line numbers), VWXTextEditorStyles.cpp (highlighting),
// VWXTextEditorPopulate.cpp (loading), VWXTextEditorSave.cpp (saving) and
// VWXTextEditorKeys.cpp (keys and the check-out offers) and
// VWXTextEditorFind.cpp (find, replace and go to line).

#include "KVXPlatformTypes.h"
#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VFHEncoding.h"
#include "VROFont.h"
#include "VROMIMEAppFilter.h"
#include "VROSyntaxHighlighting.h"
#include "VRWObjectRef.h"
#include "VRWWorkspace.h"
#include "VWXEditFrameXMLParser.h"

#include <wx/accel.h>
#include <wx/fdrepdlg.h>
#include <wx/font.h>

class wxToolBar;

namespace KOLVEX {
namespace VDB {
class TMIMERecord;
}
namespace VRO {
class CMIMEAppConfig;
}
namespace VWX {

class CFindDlg;
class CMappingNodeFactory;
struct TEditorFileType;

class CTextEditorCtrl : public CEditFrameXMLParser
{
public:
  // The editor's own commands; 20105 (save) and 20107 (close) belong to
  // the window hosting it, which its accelerators send them to.
  enum TCommand
  {
    ID_HOST_SAVE = 20105,
    ID_HOST_CLOSE = 20107,
    ID_DELETE_SELECTION = 20166,
    ID_SELECT_ALL = 20302,
    ID_SAVE = 20308,
    ID_UNDO = 20309,
    ID_REDO = 20310,
    ID_FIND = 20311,
    ID_CUT = 20312,
    ID_COPY = 20313,
    ID_PASTE = 20314,
    ID_DELETE = 20315,
    ID_REPLACE = 20316,
    ID_FIND_NEXT = 20317,
    ID_FIND_PREVIOUS = 20318,
    ID_FONT = 20319,
    ID_LINE_NUMBERS = 20321,
    ID_GOTO_LINE = 20326
  };
  // Read by the population steps.
  static const unsigned int READ_REQUEST = 4096;
  static const size_t READ_BUFFER = 32768;

  CTextEditorCtrl(wxWindow* pParent, long nStyle);
  ~CTextEditorCtrl() override;

  // name only chooses the language by its extension.
  void PopulateFromString(const VCM::CString& strText, const VCM::CString& strName, bool bEditable);
  // A local file; one that cannot be opened leaves the control empty.
  void Populate(const VCM::CString& strPath, VFH::TEncoding eEncoding, bool bAllowEdit, bool bFormatXml,
                VRO::TSyntaxHighlighting eHighlighting);
  // A file version: pStream (only closed here, never freed) or, when null,
  // the file sourceName; saved to strPath, coloured by displayName's
  // extension when the highlighting detects.
  void Populate(VRM::IConnectionProxyBase* pConnection, VFH::CReadStream* pStream, const VCM::CString& strSourceName,
                const VCM::CString& strPath, const VCM::CString& strDisplayName, const VDB::TMIMERecord& fileType,
                bool bAllowEdit, VRW::TObjectRef<VRW::CWorkspace> workspace, const VCM::CFilePath& workspacePath,
                CMappingNodeFactory* pMappingFactory);
  // Loads a stream that already delivers text.
  void DoPopulate(VFH::CReadStream* pStream, VFH::TEncoding eEncoding, bool bAllowEdit, bool bFormatXml);
  // True when saved, and when there is no file to save to.
  bool SaveFile();
  // The next (or previous) occurrence of the search text, once around the
  // document; false when there is no search text or no occurrence.
  bool DoFind(bool bDown);
  // Searches text forward from the start of the 1-based line (0: from the
  // caret), ignoring case and word bounds; the start point stays.
  void FindText(const VCM::CString& strText, unsigned int nLine);

  void LoadFont(wxFont& font);
  void ShowLineNumbers(bool bShow);
  void AppendToolbarTools(wxToolBar* pToolBar, bool bBig);
  static bool IsEditKeyCode(const wxKeyEvent& event);
  VCM::CArray<wxAcceleratorEntry> GetAcceleratorEntries() const;
  void CreateAcceleratorTable();

  // Highlighting.
  const TEditorFileType* GetFileTypes() const;
  static int GetHighlightingIndex(VRO::TSyntaxHighlighting eChoice);
  void SetStyles(const VCM::CString& strName, const wxFont& font, VRO::TSyntaxHighlighting eChoice);
  void SetStyles(const wxFont& font);
  VRO::TSyntaxHighlighting GetSyntaxHighlighting(const VDB::TMIMERecord& fileType, VRO::CMIMEAppConfig& config,
                                                 VRO::TMIMEAppFilter& filter);

  // Command handlers, public so that hosting windows forward to them.
  void OnSave(wxCommandEvent& event);
  void OnUndo(wxCommandEvent& event);
  void OnRedo(wxCommandEvent& event);
  void OnCut(wxCommandEvent& event);
  void OnCopy(wxCommandEvent& event);
  void OnPaste(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnSelectAll(wxCommandEvent& event);
  void OnChangeFont(wxCommandEvent& event);
  void OnShowLineNumbers(wxCommandEvent& event);
  void OnFind(wxCommandEvent& event);
  void OnFindNext(wxCommandEvent& event);
  void OnFindPrev(wxCommandEvent& event);
  void OnReplace(wxCommandEvent& event);
  void OnGotoLine(wxCommandEvent& event);
  void OnFindDialog(wxFindDialogEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnUpdateSave(wxUpdateUIEvent& event);
  void OnUpdateUndo(wxUpdateUIEvent& event);
  void OnUpdateRedo(wxUpdateUIEvent& event);
  void OnUpdateCut(wxUpdateUIEvent& event);
  void OnUpdateCopy(wxUpdateUIEvent& event);
  void OnUpdatePaste(wxUpdateUIEvent& event);
  void OnUpdateDelete(wxUpdateUIEvent& event);
  void OnUpdateFind(wxUpdateUIEvent& event);
  void OnUpdateFindNext(wxUpdateUIEvent& event);
  void OnUpdateFindPrev(wxUpdateUIEvent& event);
  void OnUpdateReplace(wxUpdateUIEvent& event);
  void OnUpdateTrue(wxUpdateUIEvent& event);

  const VCM::CString& GetFilePath() const { return m_strFilePath; }
  VFH::TEncoding GetEncoding() const { return m_eEncoding; }
  VFH::TByteOrderMark GetByteOrderMark() const { return m_eByteOrderMark; }
  bool IsEditAllowed() const { return m_bAllowEdit; }
  bool IsBinaryFont() const { return m_bBinaryFont; }
  const VRO::CFont& GetEditorFont() const { return m_tEditorFont; }
  const TEditorFileType* GetFileType() const { return m_pFileType; }
  const VCM::CString& GetFindText() const { return m_strFindText; }
  int GetFindFlags() const { return m_nFindFlags; }
  CFindDlg* GetFindDlg() const { return m_pFindDlg; }
  wxFindReplaceDialog* GetReplaceDlg() const { return m_pReplaceDlg; }

protected:
  // Where and how a text the control was filled with by its owner (not
  // read from a file) is saved; it becomes editable.
  void SetSaveTarget(const VCM::CString& strPath, VFH::TEncoding eEncoding, VFH::TByteOrderMark eMark);
  static wxFont DefaultFont();

private:
  int SearchWrapping(bool bDown, int nFrom);
  void ReplaceFound(const wxFindDialogEvent& event, bool bAll);
  void ForgetFindDialog(wxObject* pSender);
  bool FormatXml(VFH::CReadStream* pStream);
  void ReadText(VFH::CReadStream* pStream);
  void ReadChunks(VFH::CReadStream* pStream);
  void AppendWide(const wchar_t* pszText, size_t nLength);
  void FinishPopulate(VFH::CReadStream* pStream);
  const TEditorFileType* FindFileType(const VCM::CString& strName) const;
  void ApplyRowStyles(const wxFont& font, const wxColour& background);
  wxString GetWholeText();
  void OfferEdit();
  void OfferCheckout();
  void OfferMakeWritable();
  void Warn(const wchar_t* pszFormat);
  void SaveError(const wxString& strText);
  bool Ask(const wchar_t* pszFormat, const wchar_t* pszCaption, const wchar_t* pszName);

  VCM::CString m_strFilePath;
  VCM::CString m_strFindText;
  int m_nFindFlags;
  wxFindReplaceData m_tFindReplaceData;
  CFindDlg* m_pFindDlg;
  wxFindReplaceDialog* m_pReplaceDlg;
  VFH::TEncoding m_eEncoding;
  int m_nSearchStart;
  bool m_bStartReached;
  bool m_bAllowEdit;
  VRW::TObjectRef<VRW::CWorkspace> m_tWorkspace;
  VCM::CFilePath m_tWorkspacePath;
  CMappingNodeFactory* m_pMappingFactory;
  VRO::CFont m_tEditorFont;
  const TEditorFileType* m_pFileType;
  bool m_bBinaryFont;
  // The mark the text was read with, written back by a save.
  VFH::TByteOrderMark m_eByteOrderMark;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
