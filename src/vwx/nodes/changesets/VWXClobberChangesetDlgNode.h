#pragma once
// The changeset window of a stream's synchronisation with another stream,
// reused for each one. Load prepares the window's data from what Update
// stored; until a window takes the data over the node is in use and its
// factory does not hand it out.

#include "VCMString.h"
#include "VWXNode.h"

#include <memory>

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CClobberChangesetDlgNode : public CNode
{
public:
  // The number and the three texts the window shows.
  struct TLoadedData
  {
    unsigned int nNumber = 0;
    VCM::CString strFirst;
    VCM::CString strSecond;
    VCM::CString strThird;
  };

  explicit CClobberChangesetDlgNode(CStreamNodeFactory* pFactory);
  ~CClobberChangesetDlgNode() override;

  bool InUse() const { return m_pLoaded != nullptr; }
  void Update(const unsigned int& nNumber, const VCM::CString& strFirst, const VCM::CString& strSecond,
              const VCM::CString& strThird);
  const TLoadedData& GetStored() const { return m_tStored; }
  // The node is in use from here.
  void Load();
  // What a window takes over; empty when nothing is loaded. The node is
  // free again.
  std::unique_ptr<TLoadedData> TakeLoadedData();

private:
  TLoadedData m_tStored;
  std::unique_ptr<TLoadedData> m_pLoaded;
};

} // namespace VWX
} // namespace KOLVEX
