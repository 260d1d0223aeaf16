#pragma once
// The names the server and the client agree a record may carry. Each rule
// set is one kind of name; the set says what a name of that kind may hold.

#include "VCMString.h"

namespace KOLVEX {
namespace VCM {

// Rule set 7, repository names: not empty, at most 64 characters, no blank
// at either end, no control character and none of / \ : * ? " < > |, so a
// name stays usable as a directory name on any server platform. An unknown
// rule set accepts nothing.
bool IsValidFieldName(const CString& strName, int nRules);

} // namespace VCM
} // namespace KOLVEX
