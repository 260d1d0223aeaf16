#include "VWXIdleSlices.h"

#include "VWXApplication.h"

#include <memory>
#include <utility>

namespace KOLVEX {
namespace VWX {

void CIdleSlices::Start(std::function<bool()> fnWanted, std::function<bool()> fnSlice, std::function<void()> fnDrop)
{
  CApplication* pApp = CApplication::GetInstance();
  if (pApp == nullptr)
    return;
  pApp->AddCommandWorker(new CIdleSlices(std::move(fnWanted), std::move(fnSlice), std::move(fnDrop)));
}

CIdleSlices::CIdleSlices(std::function<bool()> fnWanted, std::function<bool()> fnSlice, std::function<void()> fnDrop)
  : m_fnWanted(std::move(fnWanted)), m_fnSlice(std::move(fnSlice)), m_fnDrop(std::move(fnDrop))
{
}

CIdleSlices::~CIdleSlices() = default;

// Unlinked for each turn and linked again while slices are left, so that
// whatever a slice does (a refresh that opens a dialog, a slice that
// throws) meets a list without it.
bool CIdleSlices::OnAppIdle()
{
  std::unique_ptr<CIdleSlices> pSelf(this);
  CApplication* pApp = CApplication::GetInstance();
  pApp->RemoveCommandWorker(this);
  if (!m_fnWanted())
  {
    if (m_fnDrop)
      m_fnDrop();
    return false;
  }
  if (!m_fnSlice())
    return false;
  pApp->AddCommandWorker(pSelf.release());
  return true;
}

} // namespace VWX
} // namespace KOLVEX
