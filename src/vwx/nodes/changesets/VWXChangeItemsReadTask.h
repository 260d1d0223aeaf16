#pragma once
// A local changeset's items read off the GUI thread, on the worker's own
// connection to the workspace database: a long changeset takes longer to
// read than the event loop may wait. The read stands for the database
// only while nothing was written to it since the task started, which the
// GUI thread checks before it uses the result.

#include "VRWChangeItemEnum.h"
#include "VRWDatabaseStamp.h"
#include "VRWObjectInvokeRef.h"
#include "VRWWorkspacePtr.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CChangeItemsReadTask
{
public:
  // On the GUI thread.
  CChangeItemsReadTask(const VRW::CWorkspacePtr& workspace, uint32_t nChangeID);
  ~CChangeItemsReadTask();
  CChangeItemsReadTask(const CChangeItemsReadTask&) = delete;
  CChangeItemsReadTask& operator=(const CChangeItemsReadTask&) = delete;

  // On the worker thread, once.
  void Run();

  // On the GUI thread after Run: the items, taken out, when the read
  // succeeded and nothing was written to the database since the task
  // started; an empty handle otherwise (the caller then reads afresh).
  VRW::TObjectInvokeRef<VRW::CChangeItemEnum> TakeCurrentItems();

private:
  VRW::CWorkspacePtr m_workspace;
  const uint32_t m_nChangeID;
  VRW::CDatabaseStamp m_stamp;
  // Written by the worker, read on the GUI thread after it ended.
  VRW::TObjectInvokeRef<VRW::CChangeItemEnum> m_items;
};

} // namespace VWX
} // namespace KOLVEX
