#include "FileRightsHeld.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {
namespace {

// The rights that pass over a file's or folder's permission bits.
const unsigned int OVERRIDES = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool ReadRights(__user_cap_header_struct& header, __user_cap_data_struct (&aData)[2])
{
  header.version = _LINUX_CAPABILITY_VERSION_3;
  header.pid = 0;
  return syscall(SYS_capget, &header, aData) == 0;
}

} // namespace

CFileRightsHeld::CFileRightsHeld()
{
  __user_cap_header_struct header;
  __user_cap_data_struct aData[2];
  if (!ReadRights(header, aData))
    return;
  if ((aData[0].effective & OVERRIDES) == 0)
  {
    m_bHeld = true;
    return;
  }
  aData[0].effective &= ~OVERRIDES;
  m_bHeld = syscall(SYS_capset, &header, aData) == 0;
  m_bRestore = m_bHeld;
}

CFileRightsHeld::~CFileRightsHeld()
{
  __user_cap_header_struct header;
  __user_cap_data_struct aData[2];
  if (!m_bRestore || !ReadRights(header, aData))
    return;
  // The permitted set kept the overrides, so they may come back.
  aData[0].effective |= aData[0].permitted & OVERRIDES;
  syscall(SYS_capset, &header, aData);
}

} // namespace TEST
} // namespace KOLVEX
