#pragma once
// The design canvas: the form being designed, shown as its users will see
// it. It owns the form's controls, the selection, a one-slot clipboard for a
// cut control and the undo history, and every structural change of the form
// goes through it, keeping the controls, the wx sizers and notebooks, the
// control tree and the history in step.

#include "VCMString.h"
#include "VWECtrlBase.h"
#include "VWEDesignCanvas.h"
#include "VWEHistory.h"

#include <wx/panel.h>

namespace KOLVEX {
namespace VSR {
class CXRCFileWriter;
}
namespace VWE {

class CFrame;
class CProperties;
class IControlTree;

class CDisplayPanel : public wxPanel, public IDesignCanvas
{
public:
  CDisplayPanel(wxWindow* pParent, CFrame* pFrame);
  ~CDisplayPanel() override;

  // A new, empty root panel in place of the form.
  void CreateControls();
  // Null, and nothing changed, for a kind the parent does not take or an
  // after that is not the parent's child. A null parent is the root.
  CCtrlBase* InsertCtrl(CCtrlBase* pParent, CCtrlBase* pAfter, CCtrlBase::TCtrlType eKind, int nId);
  CCtrlBase* AppendCtrl(CCtrlBase* pParent, CCtrlBase::TCtrlType eKind);
  void DeleteSelectedCtrl();
  void DeleteCtrl(CCtrlBase* pCtrl);
  void CutSelectedCtrl();
  // False, and nothing changed, with an empty clipboard or where the
  // clipboard control may not go.
  bool PasteCtrl(CCtrlBase* pParent, CCtrlBase* pAfter);
  bool CanPasteChild();
  bool CanPasteSibling();
  void RemakeTreeNodes(CCtrlBase* pCtrl, CCtrlBase* pAfter, bool bFirst);
  void SetSelection(CCtrlBase* pCtrl, bool bUpdateTree) override;
  // The deepest controls first, each window laid out and fitted unless its
  // host's layout sizes it anyway.
  void RefitPanel(CCtrlBase* pCtrl);
  VCM::CString GetBackgroundColourProp(CProperties& properties);
  wxSize GetSizeProp(CProperties& properties);
  void ResetHistory(VCM::CString strXrc);
  // The form as XRC text, and one control with its wrappers and subtree.
  VCM::CString GenerateXRC();
  void GenerateControl(VSR::CXRCFileWriter& writer, CCtrlBase* pCtrl);
  // The form read from XRC text in place of the current one, with a fresh
  // history that records. A text that does not parse changes nothing and
  // answers false (GetLastXrcError). With keep the form stays modified when
  // it was, or when the text is not the one last loaded or saved.
  bool LoadFromXrc(const VCM::CString& strXrc, bool bKeep);
  const VCM::CString& GetLastXrcError() const { return m_strLastXrcError; }

  CCtrlBase* GetSelectedCtrl() const override { return m_pSelectedCtrl; }
  IFieldSource* GetFieldSource() const override;
  // Where a cut control's windows wait, hidden, for a paste.
  wxWindow* GetClipboardHolder() const { return m_pClipboardHolder; }

  // The frame, the control tree and the XRC reader read these directly.
  CFrame* m_pFrame;
  CCtrlBase* m_pRootCtrl;
  CCtrlBase* m_pSelectedCtrl;
  CHistory m_tHistory;
  CCtrlBase* m_pClipboardCtrl;
  VCM::CString m_strSavedXRC;

private:
  void RefitChildren(CCtrlBase* pCtrl);
  CCtrlBase* CreateCtrl(CCtrlBase* pParent, CCtrlBase::TCtrlType eKind);
  bool CanTake(CCtrlBase* pParent, CCtrlBase* pAfter, CCtrlBase::TCtrlType eKind) const;
  void PlaceCtrl(CCtrlBase* pParent, CCtrlBase* pCtrl, int nPos);
  bool ReleaseCtrl(CCtrlBase* pParent, CCtrlBase* pCtrl, int nPos, bool bDestroyPage);
  void RemoveCtrl(CCtrlBase* pCtrl, bool bRecord);
  void MoveWindows(CCtrlBase* pCtrl, wxWindow* pTo);
  void RemoveTreeItems(CCtrlBase* pCtrl);
  void RefitAfterEdit();
  void DestroyClipboardCtrl();
  IControlTree* GetTree() const;

  wxWindow* m_pClipboardHolder;
  VCM::CString m_strLastXrcError;
  // The UTF-8 bytes of the last text GenerateXRC wrote.
  size_t m_nLastXrcBytes = 0;
};

} // namespace VWE
} // namespace KOLVEX
