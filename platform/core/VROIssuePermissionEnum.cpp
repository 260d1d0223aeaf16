/*
 * Reads and replaces the issue requirements of a repository or stream, and asks which issue types
 * the current user must supply. Own and inherited requirements each have their own list and
 * position, so the two walks can be interleaved without disturbing one another. A walk must begin
 * with its GetFirst form, which fetches the whole list; the GetNext forms only step through what
 * is held here. The helpers Write and Read define the same row layout for both directions.
 */
#include "VROIssuePermissionEnum.h"

#include "VRORemoteCall.h"
#include "kolvex/wire/WIREDecodeError.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssuePermissionEnum, VRM::CMsgTarget);

namespace {

// More rows or types than any server keeps: a reply claiming more is broken.
const uint32_t MAX_ROWS = 100000;
// Bounds the types of a single requirement and also the whole reply of GetRequiredTypes.
const uint32_t MAX_TYPES = 10000;

// The type count precedes the types so that the reader knows where the flags begin. For group 5
// with types 3 and 7 the numbers are 5, 2, 3, 7, followed by the two flags.
void Write(WIRE::CWriter& out, const TIssuePermission& rec)
{
  out.PutU32(rec.nUserOrGroupId);
  out.PutU32(static_cast<uint32_t>(rec.anIssueTypeIds.GetCount()));
  for (int i = 0; i < rec.anIssueTypeIds.GetCount(); ++i)
    out.PutU32(rec.anIssueTypeIds[i]);
  out.PutBool(rec.bMergedIssuesOk);
  out.PutBool(rec.bFullyMergedRequired);
}

void Read(WIRE::CReader& in, VCM::CArray<TIssuePermission>& list)
{
  const uint32_t nRows = in.GetU32();
  // Each count is checked before its loop, so a broken one is refused before any of its items is
  // read.
  if (nRows > MAX_ROWS)
    throw WIRE::EDecodeError("too many issue requirements");
  for (uint32_t i = 0; i < nRows; ++i)
  {
    TIssuePermission rec;
    rec.nUserOrGroupId = in.GetU32();
    const uint32_t nTypes = in.GetU32();
    if (nTypes > MAX_TYPES)
      throw WIRE::EDecodeError("too many issue types in a requirement");
    for (uint32_t t = 0; t < nTypes; ++t)
      rec.anIssueTypeIds.Add(in.GetU32());
    rec.bMergedIssuesOk = in.GetBool();
    rec.bFullyMergedRequired = in.GetBool();
    list.Add(rec);
  }
}

} // namespace

CIssuePermissionEnum::CIssuePermissionEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
  : VRM::CMsgTarget(pProxy, nHandle)
{
}

bool CIssuePermissionEnum::Fetch(uint32_t nID, bool bParent, VCM::CArray<TIssuePermission>& list)
{
  list.RemoveAll(false);
  const uint8_t nStatus = CRemoteCall::WireStatus(
    *this, METHOD_LIST,
    [&](WIRE::CWriter& out) {
      out.PutU32(nID);
      out.PutBool(bParent);
    },
    [&](WIRE::CReader& in) { Read(in, list); });
  // Read adds rows as it goes, so a call that ends with another status may have left some of them
  // behind.
  if (nStatus != CRemoteCall::STATUS_OK)
    list.RemoveAll(false);
  return nStatus == CRemoteCall::STATUS_OK;
}

bool CIssuePermissionEnum::Next(const VCM::CArray<TIssuePermission>& list, int& nAt, TIssuePermission& rec)
{
  // At the end neither nAt nor rec changes, so further calls keep answering false.
  if (nAt >= list.GetCount())
    return false;
  rec = list[nAt++];
  return true;
}

bool CIssuePermissionEnum::GetFirst(uint32_t nID, TIssuePermission& rec)
{
  m_nOwnAt = 0;
  // False covers both a failed fetch and an empty list; the caller cannot tell them apart here.
  return Fetch(nID, false, m_aOwn) && Next(m_aOwn, m_nOwnAt, rec);
}

bool CIssuePermissionEnum::GetNext(TIssuePermission& rec)
{
  return Next(m_aOwn, m_nOwnAt, rec);
}

bool CIssuePermissionEnum::GetFirstParent(uint32_t nStreamID, TIssuePermission& rec)
{
  m_nParentAt = 0;
  return Fetch(nStreamID, true, m_aParent) && Next(m_aParent, m_nParentAt, rec);
}

bool CIssuePermissionEnum::GetNextParent(TIssuePermission& rec)
{
  return Next(m_aParent, m_nParentAt, rec);
}

unsigned char CIssuePermissionEnum::SetPermissions(uint32_t nID, const VCM::CArray<TIssuePermission>& list)
{
  return CRemoteCall::WireStatus(
    *this, METHOD_SET,
    [&](WIRE::CWriter& out) {
      out.PutU32(nID);
      out.PutU32(static_cast<uint32_t>(list.GetCount()));
      for (int i = 0; i < list.GetCount(); ++i)
        Write(out, list[i]);
    },
    nullptr);
}

bool CIssuePermissionEnum::GetRequiredTypes(uint32_t nStreamID, VCM::CArray<uint32_t>& aTypeIDs)
{
  aTypeIDs.RemoveAll(false);
  const uint8_t nStatus = CRemoteCall::WireStatus(
    *this, METHOD_REQUIRED_TYPES, [&](WIRE::CWriter& out) { out.PutU32(nStreamID); },
    [&](WIRE::CReader& in) {
      const uint32_t nCount = in.GetU32();
      if (nCount > MAX_TYPES)
        throw WIRE::EDecodeError("too many required issue types");
      for (uint32_t i = 0; i < nCount; ++i)
        aTypeIDs.Add(in.GetU32());
    });
  // Unlike the walks, true with an empty list is a real answer: no type is required. False means
  // there is no answer, and the list is emptied to match.
  if (nStatus != CRemoteCall::STATUS_OK)
    aTypeIDs.RemoveAll(false);
  return nStatus == CRemoteCall::STATUS_OK;
}

void CIssuePermissionEnum::Release()
{
  CRemoteCall::Release(*this);
}

} // namespace VRO
} // namespace KOLVEX
