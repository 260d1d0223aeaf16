#pragma once
// The form designer: a panel holding the design canvas, which answers the
// controls' questions about the issue type's fields. The control tree joins
// it when there is one; until then the canvas makes no tree calls.

#include "VDBIssueValueType.h"
#include "VWEFieldSource.h"

#include <wx/panel.h>

namespace KOLVEX {
namespace VWE {

class CDisplayPanel;
class IControlTree;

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

  CDisplayPanel* m_pDisplayPanel;
  IControlTree* m_pDisplayTree;

private:
  IFieldSource* m_pFieldSource;
};

} // namespace VWE
} // namespace KOLVEX
