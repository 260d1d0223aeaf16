#pragma once
// A designed form as text, one block a control, depth first: its kind, id,
// name, field, sizer item and page text, then each active property with its
// value. The stable form leaves out what differs between two loads of the
// same text (ids, the numbers of generated names, the font and foreground
// colour the text does not carry), so two dumps compare.

#include "VCMArray.h"
#include "VROIssueField.h"

#include <string>

namespace KOLVEX {
namespace VWE {
class CCtrlBase;
}
namespace FORMTOOL {

// The fields a canvas offers when it stands alone: Title, Estimate, Done,
// Priority, Assignee, Due and Notes, one of each value type.
VCM::CArray<VRO::TIssueField> SeedFields();

std::string DumpForm(VWE::CCtrlBase* pRoot, bool bStable);
// One control's block, without its children.
std::string DumpCtrl(VWE::CCtrlBase* pCtrl, bool bStable);

} // namespace FORMTOOL
} // namespace KOLVEX
