#pragma once
// A side the user may browse: another snapshot picked in the stream
// selector, in its project-item mode, over the repository's node factory.

#include "VWCAppStreamData.h"

namespace KOLVEX {
namespace VRO {
class CReposView;
}
namespace VWX {
class CReposNodeFactory;
}
namespace VWC {

class CGuiStreamData : public CAppStreamData
{
public:
  // Over the factory's repository view; the factory is not owned.
  explicit CGuiStreamData(VWX::CReposNodeFactory* pFactory);

  bool CanBrowse() override { return true; }
  // The selector opens on the side's stream, folder and changeset; OK
  // makes its choice the side's header (the side turns dirty when that
  // differs). False for Cancel, a choice that names no stream, or a folder
  // the header cannot carry (refused with a box).
  bool OnBrowse(wxWindow* pParent) override;

private:
  VWX::CReposNodeFactory* m_pFactory;
};

} // namespace VWC
} // namespace KOLVEX
