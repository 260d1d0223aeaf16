/*
 * Supplies a fixed message text; the exception carries no detail about the workspace concerned.
 */
#include "VRWWorkspaceNotInitialised.h"

#include "VCMString.h"

namespace KOLVEX {
namespace VRW {

EWorkspaceNotInitialised::~EWorkspaceNotInitialised() {}

VCM::CString EWorkspaceNotInitialised::GetErrorMessage() const
{
  return VCM::CString(L"Workspace not initialised");
}

} // namespace VRW
} // namespace KOLVEX
