#pragma once
// A listener the application tells about connection events. Registered
// workers are kept in an intrusive list through the two links below, which
// only that list changes; a worker is in at most one list.

namespace KOLVEX {
namespace VWX {

class ICommandWorker
{
public:
  ICommandWorker() : m_pNext(nullptr), m_pPrev(nullptr) {}
  // A copy would share the original's place in the list.
  ICommandWorker(const ICommandWorker&) = delete;
  ICommandWorker& operator=(const ICommandWorker&) = delete;
  virtual ~ICommandWorker() {}

  ICommandWorker* m_pNext;
  ICommandWorker* m_pPrev;
};

} // namespace VWX
} // namespace KOLVEX
