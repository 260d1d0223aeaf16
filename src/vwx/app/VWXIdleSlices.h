#pragma once
// Work done on the GUI thread a slice at a time, one slice in each idle
// turn, so that the event loop turns between the slices instead of waiting
// for the whole. The rest is dropped once the wish it was started with no
// longer holds (the windows it is for are gone, say). It owns itself and
// goes when the last slice is made or the rest dropped; the application
// deletes one still running at shut-down without telling.

#include "VWXCommandWorker.h"

#include <functional>

namespace KOLVEX {
namespace VWX {

class CIdleSlices : public ICommandWorker
{
public:
  // fnSlice makes one slice and says whether another is left; fnDrop is
  // told when the rest is dropped. fnWanted is asked before each slice.
  // Nothing runs without the application.
  static void Start(std::function<bool()> fnWanted, std::function<bool()> fnSlice, std::function<void()> fnDrop);
  ~CIdleSlices() override;

  bool OnAppIdle() override;

private:
  CIdleSlices(std::function<bool()> fnWanted, std::function<bool()> fnSlice, std::function<void()> fnDrop);

  std::function<bool()> m_fnWanted;
  std::function<bool()> m_fnSlice;
  std::function<void()> m_fnDrop;
};

} // namespace VWX
} // namespace KOLVEX
