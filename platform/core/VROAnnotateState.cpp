/*
 * Fetches a file's annotation as one flat run of 32-bit numbers and rebuilds the revision list
 * from it. Initialise clears the list and calls Ask, which checks the announced totals, lets
 * FetchValues collect the pages and then has ParseEntries cut the numbers into entries. Nothing is
 * parsed until the announced total has arrived, and a failure at any stage leaves the list empty.
 */
#include "VROAnnotateState.h"

#include "VRMServerDisconnected.h"
#include "VRORemoteCall.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CAnnotateState, VRM::CMsgTarget);

namespace {

// Values of one entry before its runs: first, revision, changeset, count.
const size_t ENTRY_HEAD = 4;

} // namespace

CAnnotateState::CAnnotateState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle)
{
}

bool CAnnotateState::Initialise(uint32_t nServerFileID, uint32_t nStreamID, uint32_t nRevision, bool bAll,
                                bool bIgnoreWhitespace, bool bIgnoreCase)
{
  // Emptied up front because Ask's early returns leave the list alone: without this a refused call
  // would still show the previous file's revisions.
  m_aRevisions.RemoveAll(false);
  try
  {
    return Ask(nServerFileID, nStreamID, nRevision, bAll, bIgnoreWhitespace, bIgnoreCase);
  }
  catch (const VRM::EServerDisconnected&)
  {
    // A reply the connection cut short is no list: the caller learns it as
    // any other failure, and the connection's loss still reaches the
    // client through the connection itself.
    m_aRevisions.RemoveAll(false);
    return true;
  }
}

bool CAnnotateState::Ask(uint32_t nServerFileID, uint32_t nStreamID, uint32_t nRevision, bool bAll,
                         bool bIgnoreWhitespace, bool bIgnoreCase)
{
  VCM::CBuffer arguments;
  arguments.Add(nServerFileID);
  arguments.Add(nStreamID);
  arguments.Add(nRevision);
  arguments.Add(bAll);
  arguments.Add(bIgnoreWhitespace);
  arguments.Add(bIgnoreCase);
  VCM::CBuffer reply;
  if (CRemoteCall::Status(*this, METHOD_INITIALISE, arguments, reply) != CRemoteCall::STATUS_OK ||
      reply.GetUnreadSize() < 8)
    return true;
  // The total counts single values, not entries: two entries with three runs between them make 2 *
  // 4 + 3 * 3 = 17.
  uint32_t nEntries = 0;
  uint32_t nTotal = 0;
  reply.Get(nEntries);
  reply.Get(nTotal);
  // Every entry has its head, and every run three values: a total beyond
  // what the bounds allow is refused before anything is fetched.
  if (nEntries > nRevision || nTotal < static_cast<uint64_t>(nEntries) * ENTRY_HEAD ||
      nTotal > static_cast<uint64_t>(nEntries) * ENTRY_HEAD + 3ull * MAX_RUNS)
    return true;
  std::vector<uint32_t> aValues;
  if (!FetchValues(reply, nTotal, aValues) || !ParseEntries(aValues, nEntries, nRevision))
  {
    // ParseEntries adds entries as it goes, so a failure halfway through has already filled part
    // of the list.
    m_aRevisions.RemoveAll(false);
    return true;
  }
  return false;
}

bool CAnnotateState::FetchValues(VCM::CBuffer& reply, uint32_t nTotal, std::vector<uint32_t>& aValues)
{
  aValues.reserve(nTotal);
  for (;;)
  {
    uint32_t nCount = 0;
    if (reply.GetUnreadSize() < 4)
      return false;
    reply.Get(nCount);
    // The subtraction cannot wrap, since this same test keeps aValues from growing past nTotal.
    // The page must also hold exactly its announced values, with no bytes left over.
    if (nCount > nTotal - aValues.size() || reply.GetUnreadSize() != static_cast<size_t>(nCount) * 4)
      return false;
    for (uint32_t n = 0; n < nCount; ++n)
    {
      uint32_t nValue = 0;
      reply.Get(nValue);
      aValues.push_back(nValue);
    }
    // Tested before the empty page below, so that a total of 0 with an empty first page succeeds.
    // An empty page any earlier has to fail, or the loop would ask for the same position again and
    // again.
    if (aValues.size() == nTotal)
      return true;
    if (nCount == 0)
      return false;
    VCM::CBuffer arguments;
    arguments.Add(static_cast<uint32_t>(aValues.size()));
    if (CRemoteCall::Status(*this, METHOD_MORE_VALUES, arguments, reply) != CRemoteCall::STATUS_OK)
      return false;
  }
}

bool CAnnotateState::ParseEntries(const std::vector<uint32_t>& aValues, uint32_t nEntries, uint32_t nRevision)
{
  size_t nAt = 0;
  uint64_t nRuns = 0;
  for (uint32_t i = 0; i < nEntries; ++i)
  {
    if (aValues.size() - nAt < ENTRY_HEAD)
      return false;
    VWA::TRevLCS entry;
    entry.nFirst = aValues[nAt];
    entry.nRevision = aValues[nAt + 1];
    entry.nChangeID = aValues[nAt + 2];
    const uint32_t nCount = aValues[nAt + 3];
    nAt += ENTRY_HEAD;
    nRuns += nCount;
    // The sum is 64 bits wide so that large counts cannot wrap it below the limit. Dividing what
    // is left avoids an overflow as well: 7 remaining values have room for 2 runs, so a count of 3
    // is refused.
    if (nRuns > MAX_RUNS || (aValues.size() - nAt) / 3 < nCount)
      return false;
    for (uint32_t r = 0; r < nCount; ++r, nAt += 3)
      entry.aRuns.Add(VCM::TLCSSequence(static_cast<int32_t>(aValues[nAt]), static_cast<int32_t>(aValues[nAt + 1]),
                                        static_cast<int32_t>(aValues[nAt + 2])));
    m_aRevisions.Add(entry);
  }
  return nAt == aValues.size() && static_cast<uint32_t>(m_aRevisions.GetCount()) <= nRevision;
}

} // namespace VRO
} // namespace KOLVEX
