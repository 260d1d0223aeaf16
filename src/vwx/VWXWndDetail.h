#pragma once
// Every window that shows nodes. It registers itself with its perspective,
// or with the main frame when it belongs to none, and unregisters itself as
// it goes, so no registry keeps a window that is gone.

#include "VWXNodePtr.h"
#include "VWXPerspectivePtr.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class IWndDetail
{
public:
  // Perspectives are detail windows of this type and register nowhere.
  static const int32_t WND_TYPE_PERSPECTIVE = 19;

  IWndDetail(CPerspectivePtr perspective, int32_t nWndType);
  IWndDetail(const IWndDetail&) = delete;
  IWndDetail& operator=(const IWndDetail&) = delete;
  virtual ~IWndDetail();

  // Redraws what concerns the node.
  virtual void Refresh(CNodePtr node, bool bFlag);
  virtual void DoRefresh() {}
  virtual void FreezeWnd() {}
  // True also repopulates the window.
  virtual void ThawWnd(bool) {}
  // The node the window shows; an empty handle clears it.
  virtual void SetNode(CNodePtr node) { m_tNode = node; }
  virtual CNodePtr GetNode() const { return m_tNode; }

  int32_t GetWndType() const { return m_nWndType; }
  CPerspectivePtr GetOwnerPerspective() const { return m_tPerspective; }
  // The perspective tells its windows when it goes first.
  void ForgetPerspective() { m_tPerspective = CPerspectivePtr(); }

private:
  CPerspectivePtr m_tPerspective;
  int32_t m_nWndType;
  CNodePtr m_tNode;
};

} // namespace VWX
} // namespace KOLVEX
