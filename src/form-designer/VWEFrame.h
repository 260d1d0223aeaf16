#pragma once
// The form designer: a panel with its toolbar (save, undo, redo, test) over
// a splitter that holds the control tree and the design canvas. It answers
// the controls' questions about the issue type's fields from its server,
// stores the form there and shows it in a test dialog.

#include "VDBIssueValueType.h"
#include "VWEFieldSource.h"

#include <wx/panel.h>

#include <cstdint>

class wxSplitterWindow;
class wxToolBar;
class wxUpdateUIEvent;

namespace KOLVEX {
namespace VWE {

class CDisplayPanel;
class CDisplayTree;
class IControlTree;
class IDesignerClient;
class IFormServer;

class CFrame : public wxPanel, public IFieldSource
{
public:
  enum
  {
    ID_DELETE = 20166,
    ID_TEST = 20168,
    ID_UNDO = 20172,
    ID_REDO = 20173,
    ID_SAVE = 20243
  };

  // The designer of one issue type stored on a server; the server and the
  // client (not owned) may be null: then nothing is offered or stored.
  CFrame(wxWindow* pParent, uint32_t nTypeID, IFormServer* pServer, const VCM::CString& strTypeName,
         IDesignerClient* pClient);
  // A designer over a list of fields and no server, for the stand-alone
  // tools and tests; the field source may be null.
  CFrame(wxWindow* pParent, IFieldSource* pFieldSource);
  ~CFrame() override;

  // The sash at half the client width.
  void Initialise();
  void GetFields(CCtrlBase::TCtrlType eKind, const VCM::CString& strCurrentField, VCM::CArray<VCM::CString>& astrNames,
                 wxArrayInt& anIds, int& nSelected) override;
  static bool GetFieldTypeForCtrl(CCtrlBase::TCtrlType eKind, VDB::TIssueValueType eType);
  // The canvas's load, then the frame laid out; false when the text does
  // not parse (the canvas's GetLastXrcError says why) and the form is kept.
  bool LoadFromXrc(const VCM::CString& strXrc, bool bKeepModified);
  // Loads keeping the modified state, then lays out and fits.
  bool SetXRCText(const VCM::CString& strXrc);
  // The form as it stands, as XRC text.
  VCM::CString GetXRCText();
  bool IsDirty() const;
  // Stores the form on the server; false, the form still modified and the
  // reason shown, when it was not stored.
  bool Save();
  // Asks to save a modified form before it is left.
  void OnNavigateAway();
  wxWindow* GetWxWnd() { return this; }
  uint32_t GetTypeID() const { return m_nTypeID; }
  const VCM::CString& GetTypeName() const { return m_strTypeName; }
  // The name of the form's panel resource: "ID_DIALOG_" and the type's
  // name in capitals.
  VCM::CString GetPanelName() const;
  void Test();
  wxToolBar* GetToolBar() const { return m_pToolBar; }

  // The frame's own tree, whichever tree the canvas is given.
  CDisplayTree* GetControlTree() const { return m_pTree; }
  // The client's menu, dialog and images (not owned); null leaves the tree
  // without them.
  void SetClient(IDesignerClient* pClient);
  IDesignerClient* GetClient() const { return m_pClient; }

  CDisplayPanel* m_pDisplayPanel;
  // The tree the canvas keeps in step; the frame's own unless a test
  // records the calls instead.
  IControlTree* m_pDisplayTree;

private:
  void Build();
  void BuildToolBar();
  int ShowMessage(const VCM::CString& strMessage, long nStyle);
  bool DoSave();
  void OnSave(wxCommandEvent& event);
  void OnTest(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnUndo(wxCommandEvent& event);
  void OnRedo(wxCommandEvent& event);
  void OnUpdateSave(wxUpdateUIEvent& event);
  void OnUpdateUndo(wxUpdateUIEvent& event);
  void OnUpdateRedo(wxUpdateUIEvent& event);
  void OnUpdateAlways(wxUpdateUIEvent& event);

  IFieldSource* m_pFieldSource;
  IFormServer* m_pServer;
  uint32_t m_nTypeID;
  VCM::CString m_strTypeName;
  CDisplayTree* m_pTree;
  IDesignerClient* m_pClient;
  wxToolBar* m_pToolBar;
  wxSplitterWindow* m_pSplitter;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWE
} // namespace KOLVEX
