#pragma once
// The changeset window of a feature merge: one stream's files merged over
// another's, reused for each one. Update stores the destination stream's
// identifier, the source and destination paths and the description; Load
// prepares the window's data from them; until a window takes the data over
// the node is in use and its factory does not hand it out.

#include "VCMString.h"
#include "VWXNode.h"

#include <memory>

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CClobberChangesetDlgNode : public CNode
{
public:
  // The destination stream and the three texts: the source path, the
  // destination path and the description.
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

  int32_t GetDisplayWndType() override;
  // A new changeset window over the feature-merge data made from what was
  // loaded; none when nothing is, or without a perspective.
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;

private:
  TLoadedData m_tStored;
  std::unique_ptr<TLoadedData> m_pLoaded;
};

} // namespace VWX
} // namespace KOLVEX
