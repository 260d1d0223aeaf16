#pragma once
// Which issue field value types a control of a kind may show.

#include "VDBIssueValueType.h"
#include "VWECtrlBase.h"

namespace KOLVEX {
namespace VWE {

bool GetFieldTypeForCtrl(CCtrlBase::TCtrlType eKind, VDB::TIssueValueType eType);

} // namespace VWE
} // namespace KOLVEX
