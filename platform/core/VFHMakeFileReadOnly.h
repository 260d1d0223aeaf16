#pragma once
// Takes every write permission off a file, so a program that only shows it
// cannot save over it. False when the file is missing or the change fails.

#include "VCMString.h"

namespace KOLVEX {
namespace VFH {

bool MakeFileReadOnly(const VCM::CString& strPath);

} // namespace VFH
} // namespace KOLVEX
