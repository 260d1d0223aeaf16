// What the kinds of perspective offer: their toolbar buttons, which kinds a
// repository's access word allows, and whether that word can be trusted
// for the rights older servers did not send.

#include "VWXPerspective.h"

#include "VRMIConnectionProxyBase.h"
#include "VWXCommandIDs.h"

namespace KOLVEX {
namespace VWX {

namespace {

bool Bit(unsigned int nFlags, int nBit)
{
  return (nFlags & (1u << nBit)) != 0;
}

} // namespace

unsigned int CPerspective::GetToolBarBtnID() const
{
  return GetToolBarBtnID(m_nType);
}

unsigned int CPerspective::GetToolBarBtnID(TPspType nType)
{
  switch (nType)
  {
  case PSP_WORKSPACES:
    return CMD_PSP_WORKSPACES;
  case PSP_ISSUES:
    return CMD_PSP_ISSUES;
  case PSP_REPORTS:
    return CMD_PSP_REPORTS;
  case PSP_REPOSITORY:
    return CMD_PSP_STREAMS;
  case PSP_ADMINISTRATION:
    return CMD_PSP_ADMIN;
  case PSP_MERGING:
    return CMD_PSP_MERGE;
  case PSP_PROJECTS:
    return CMD_PSP_PROJECTS;
  case PSP_MY_TASKS:
    return CMD_PSP_MY_WORK;
  default:
    return 0;
  }
}

bool CPerspective::IsPSPShown(const TPspType& nType, const unsigned int& nFlags, bool bRightsKnown)
{
  switch (nType)
  {
  case PSP_ISSUES:
    return Bit(nFlags, 1);
  case PSP_REPORTS:
    return !bRightsKnown || Bit(nFlags, 22);
  case PSP_REPOSITORY:
    return !(Bit(nFlags, 20) && !Bit(nFlags, 27));
  case PSP_ADMINISTRATION:
    return !Bit(nFlags, 25);
  case PSP_MERGING:
    return !bRightsKnown || Bit(nFlags, 19);
  case PSP_PROJECTS:
    return Bit(nFlags, 20);
  case PSP_MY_TASKS:
    return Bit(nFlags, 26);
  default:
    return true;
  }
}

// Offline, the word is the one kept from a connection that knew them.
bool CPerspective::AreRightsKnown(VRM::IConnectionProxyBase* pProxy)
{
  if (pProxy == nullptr)
    return false;
  if (!pProxy->IsConnected())
    return true;
  return pProxy->IsServerVersionAtLeast(2009, 2, false);
}

} // namespace VWX
} // namespace KOLVEX
