#pragma once
// A database file made to look as an earlier program left it: one field of
// a table gone, with its row of the table catalogue.

#include "VCMString.h"

namespace KOLVEX {
namespace TEST {

// Fails the test when the file does not take the change.
void DropStoredField(const VCM::CString& strPath, const char* pszTable, const char* pszField);

} // namespace TEST
} // namespace KOLVEX
