#pragma once
// The change details of the revisions of one workspace file: the edits of
// a checked-out file ("New"), the workspace's local revisions
// ("local/<n>") and the server's changesets of the file, which come from
// the file's history on the server, asked once and only when a changeset
// is asked for. Offline, a changeset is a default change.

#include "VCMStringPool.h"
#include "VRWObjectRef.h"
#include "VWAFileDataGeneratorHelper.h"

#include <map>
#include <optional>

namespace KOLVEX {
namespace VRO {
struct THistoryItem;
} // namespace VRO
namespace VRW {
class CWorkspace;
} // namespace VRW
namespace VWA {

class CFileDataGeneratorHelperWS : public IFileDataGeneratorHelper
{
public:
  CFileDataGeneratorHelperWS(VRW::TObjectRef<VRW::CWorkspace> workspace, unsigned int nFileID);
  ~CFileDataGeneratorHelperWS() override;

  TChange GetChangeInfo(unsigned int nChangeID, unsigned int nRevision, VCM::CStringPool& pool) override;

private:
  struct TServerChange
  {
    VCM::CString strName;
    VCM::CString strUser;
    VCM::CString strDescription;
    uint32_t nTime = 0;
    uint32_t nStreamID = 0;
  };

  TChange ServerChange(unsigned int nChangeID, VCM::CStringPool& pool);
  void LoadServerChanges();
  VCM::CString LocalClient() const;

  VRW::TObjectRef<VRW::CWorkspace> m_tWorkspace;
  unsigned int m_nFileID;
  std::optional<std::map<uint32_t, TServerChange>> m_mapServerChanges;
};

} // namespace VWA
} // namespace KOLVEX
