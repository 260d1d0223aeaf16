#pragma once
// Remote object of type 39: a file's annotation on the server, made by a
// repository view on first use and kept by it. Initialise asks for the
// file's revisions in a stream from one revision down to the one adding
// it, each with the common runs of its text and the next older one's, as
// the client's diff finds them; the list arrives in pages.

#include "VCMArray.h"
#include "VRMMsgTarget.h"
#include "VWARevLCS.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VRO {

class CAnnotateState : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CAnnotateState);

public:
  enum : uint16_t
  {
    METHOD_INITIALISE = 1,
    METHOD_MORE_VALUES = 2
  };
  // The most runs a list may hold in all: past it an answer is refused
  // rather than held in memory.
  static constexpr uint32_t MAX_RUNS = 1u << 24;

  CAnnotateState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  // True on failure, the list then empty: the server refused (an unknown
  // file, a stream of another repository, revision 0 or past the file's
  // last), or answered more entries than the revision has, more than
  // MAX_RUNS runs, a list that ends early or goes on past its count, or
  // the connection dropped before the whole answer came.
  bool Initialise(uint32_t nServerFileID, uint32_t nStreamID, uint32_t nRevision, bool bAll, bool bIgnoreWhitespace,
                  bool bIgnoreCase);
  // Newest first, as the last successful Initialise left it.
  const VCM::CArray<VWA::TRevLCS>& GetRevisions() const { return m_aRevisions; }

private:
  // Initialise's call and pages; a dropped connection throws.
  bool Ask(uint32_t nServerFileID, uint32_t nStreamID, uint32_t nRevision, bool bAll, bool bIgnoreWhitespace,
           bool bIgnoreCase);
  // All the values of the answer, page by page; false when the server
  // stops answering or a page is empty before the end.
  bool FetchValues(VCM::CBuffer& reply, uint32_t nTotal, std::vector<uint32_t>& aValues);
  // The entries of the values; false when they do not add up.
  bool ParseEntries(const std::vector<uint32_t>& aValues, uint32_t nEntries, uint32_t nRevision);

  VCM::CArray<VWA::TRevLCS> m_aRevisions;
};

} // namespace VRO
} // namespace KOLVEX
