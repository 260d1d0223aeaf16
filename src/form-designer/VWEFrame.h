#pragma once
// The form designer: a panel whose splitter holds the control tree and the
// design canvas; it answers the controls' questions about the issue type's
// fields.

#include "VDBIssueValueType.h"
#include "VWEFieldSource.h"

#include <wx/panel.h>

namespace KOLVEX {
namespace VWE {

class CDisplayPanel;
class CDisplayTree;
class IControlTree;
class IDesignerClient;

class CFrame : public wxPanel, public IFieldSource
{
public:
  // The field source may be null: then no control offers a field.
  CFrame(wxWindow* pParent, IFieldSource* pFieldSource);
  ~CFrame() override;

  void GetFields(CCtrlBase::TCtrlType eKind, const VCM::CString& strCurrentField, VCM::CArray<VCM::CString>& astrNames,
                 wxArrayInt& anIds, int& nSelected) override;
  static bool GetFieldTypeForCtrl(CCtrlBase::TCtrlType eKind, VDB::TIssueValueType eType);
  // The canvas's load, then the frame laid out; false when the text does
  // not parse (the canvas's GetLastXrcError says why).
  bool LoadFromXrc(const VCM::CString& strXrc, bool bKeepModified);
  // The form as it stands, as XRC text.
  VCM::CString GetXRCText();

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
  IFieldSource* m_pFieldSource;
  CDisplayTree* m_pTree;
  IDesignerClient* m_pClient;
};

} // namespace VWE
} // namespace KOLVEX
