#pragma once

#include <cstdint>

#include "SRVMergeRules.h"
#include "SRVRecordSource.h"
#include "SRVRights.h"

namespace KOLVEX::SRV {

class CAdminChange;
class CHub;

// The merge rules of one repository (type 47) as view method 170 asks for
// them: by destination and source (0: any), with availableOnly only those
// whose two streams the user may read. Adding, changing and deleting a rule
// needs the submit permission on its destination; each change writes its
// event-log row in the same transaction (docs/local-server.md).
class CMergePathSource : public IRecordSource {
public:
  struct TQuery {
    std::uint32_t destStreamId = 0;
    std::uint32_t sourceStreamId = 0;
    bool availableOnly = false;
  };

  CMergePathSource(CHub& hub, std::uint32_t repositoryId, std::uint32_t userId, TQuery query)
      : m_hub(hub), m_repositoryId(repositoryId), m_userId(userId), m_query(query) {}
  std::vector<TBytes> List() override;
  // Changes are offered to everyone and decided by the streams' own access
  // lists (Check), which the user access word does not hold.
  std::uint32_t ChangeRight() const override { return CRights::kAll; }
  bool ChecksOwnRights() const override { return true; }
  std::uint8_t Add(WIRE::CReader& in, TBytes& stored) override;
  std::uint8_t Update(WIRE::CReader& in) override;
  std::uint8_t Delete(std::uint32_t id) override;

private:
  // 0 when the rule's streams and filters may be stored, else the status.
  std::uint8_t Check(const WIRE::TMergePathRecord& rule) const;
  void Log(CAdminChange& change, const WIRE::TMergePathRecord& rule, const char* what) const;

  CHub& m_hub;
  std::uint32_t m_repositoryId;
  std::uint32_t m_userId;
  TQuery m_query;
};

}  // namespace KOLVEX::SRV
