#pragma once
// A side over a repository view: it parses its header, fetches its
// snapshot's list, and neither browses nor hands out files.

#include "VWCHeaderInfo.h"
#include "VWCIData.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {
class CReposView;
}
namespace VWC {

class CStreamData : public IData
{
public:
  explicit CStreamData(VRO::CReposViewProxy* pProxy);

  bool OnBrowse(wxWindow* pParent) override;
  bool CanBrowse() override { return false; }
  bool CanRefresh() override { return !m_header.strHeader.empty(); }
  // A clean side answers true at once. A refresh that fails empties the
  // list and leaves the side dirty: a stale list would be paired under the
  // new header.
  bool OnRefresh() override;
  TList& GetData() override { return m_aList; }
  VCM::CString GetHeaderString() override { return m_header.strHeader; }
  // An unchanged text keeps the side clean and its list.
  void SetHeaderString(const VCM::CString& strHeader) override;
  VRO::CReposViewProxy* GetReposProxy() override { return m_pProxy; }
  // The view the side's next calls go through: a side loaded over a
  // connection of its own hands out its files over another. The list
  // stays, as it names the server's files, not the connection's.
  void SetReposProxy(VRO::CReposViewProxy* pProxy) { m_pProxy = pProxy; }
  bool GetFileInfo(int nIndex, VCM::CFilePath& path, VCM::CString& strFile, VDB::TMIMERecord& mime,
                   VCM::CString& strTitle) override;

  const THeaderInfo& GetHeaderInfo() const { return m_header; }
  uint32_t GetStreamID() const { return m_nStreamID; }
  bool IsDirty() const { return m_bDirty; }

protected:
  // The stream the header's path names: a project item's stream when the
  // repository keeps project items, else the stream of that path; 0 when
  // none is.
  uint32_t ResolveStream(VRO::CReposView& view) const;
  bool Fail();
  // The refresh's steps: the view, the stream, the folder, the generation.
  bool Fetch();

  THeaderInfo m_header;
  uint32_t m_nStreamID;
  TList m_aList;
  VRO::CReposViewProxy* m_pProxy;
  bool m_bDirty;
};

} // namespace VWC
} // namespace KOLVEX
