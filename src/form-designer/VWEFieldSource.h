#pragma once
// Where a control's "Field" choice comes from: the issue type's fields that
// suit the control's kind. The designer frame answers from the server; a
// list of records answers in the tests and the stand-alone form tools.

#include "VCMArray.h"
#include "VCMString.h"
#include "VWECtrlBase.h"

#include <wx/dynarray.h>

namespace KOLVEX {
namespace VWE {

class IFieldSource
{
public:
  virtual ~IFieldSource() {}
  // Appends the suitable fields' names and ids behind what the caller put
  // there; sets nSelected to the index of the field named strCurrentField.
  virtual void GetFields(CCtrlBase::TCtrlType eKind, const VCM::CString& strCurrentField, VCM::CArray<VCM::CString>& astrNames,
                         wxArrayInt& anIds, int& nSelected) = 0;
};

} // namespace VWE
} // namespace KOLVEX
