#pragma once
// The changeset window of an interactive merge out of a stream: it names
// the stream the changes go into, lists the references of the changesets
// merged here, and those that are to follow one by one. It holds the
// loaded merge from its node while it is open; closing it lets the merge
// go.

#include "VWXSlowMergeChangesetNode.h"
#include "VWXWndDetail.h"

#include <wx/panel.h>

#include <memory>

class wxListCtrl;
class wxStaticText;

namespace KOLVEX {
namespace VWX {

class CMergeChangesetPanel : public wxPanel, public IWndDetail
{
public:
  typedef CSlowMergeChangesetNode::TLoadedMerge TLoadedMerge;

  CMergeChangesetPanel(wxWindow* pParent, CPerspectivePtr perspective, std::unique_ptr<TLoadedMerge> pMerge);
  ~CMergeChangesetPanel() override;

  wxWindow* GetWxWnd() override { return this; }
  void Populate() override;

  const TLoadedMerge& GetMerge() const { return *m_pMerge; }
  // "Merge into '%s'" with the destination's path, or its name, or
  // "stream %u" when only its ID is known.
  static VCM::CString GetTargetText(const VRO::TStream& stream);
  // The changesets that follow, joined by ", "; empty when none do.
  static VCM::CString GetRemainingText(const VCM::CArray<VRO::TChange>& aRemaining);

private:
  std::unique_ptr<TLoadedMerge> m_pMerge;
  wxStaticText* m_pTarget;
  wxListCtrl* m_pChanges;
  wxStaticText* m_pRemaining;
};

} // namespace VWX
} // namespace KOLVEX
