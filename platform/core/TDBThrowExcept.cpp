/*
 * Decides whether a database write is to fail, from process-wide switches that plain getters and
 * setters expose. A caller hands the state of one switch to WriteFailsNow, which then consults the
 * count or the success rate. Each value is atomic by itself, but setting several is not one step:
 * another thread may see the new mode with the old count.
 */
#include "TDBThrowExcept.h"

#include <atomic>
#include <random>

namespace KOLVEX {
namespace TDB {

namespace {

std::atomic<bool> s_bOnDBRead(false);
std::atomic<bool> s_bOnDBAdd(false);
std::atomic<bool> s_bOnDBDelete(false);
std::atomic<bool> s_bOnDBUpdate(false);
std::atomic<bool> s_bOnServerDisconnected(false);
std::atomic<bool> s_bOnBeginMerge(false);
std::atomic<bool> s_bOnCount(false);
std::atomic<int> s_nCount(0);
std::atomic<int> s_nRndPercent(0);

} // namespace

bool ThrowExceptOnDBRead() { return s_bOnDBRead; }
bool ThrowExceptOnDBAdd() { return s_bOnDBAdd; }
bool ThrowExceptOnDBDelete() { return s_bOnDBDelete; }
bool ThrowExceptOnDBUpdate() { return s_bOnDBUpdate; }
bool ThrowExceptOnServerDisconnected() { return s_bOnServerDisconnected; }
bool ThrowExceptOnBeginMerge() { return s_bOnBeginMerge; }
bool ThrowExceptOnCount() { return s_bOnCount; }
int ThrowExceptCount() { return s_nCount; }
int ThrowExceptRndPercent() { return s_nRndPercent; }

void SetThrowExceptOnDBRead(bool bOn) { s_bOnDBRead = bOn; }
void SetThrowExceptOnDBAdd(bool bOn) { s_bOnDBAdd = bOn; }
void SetThrowExceptOnDBDelete(bool bOn) { s_bOnDBDelete = bOn; }
void SetThrowExceptOnDBUpdate(bool bOn) { s_bOnDBUpdate = bOn; }
void SetThrowExceptOnServerDisconnected(bool bOn) { s_bOnServerDisconnected = bOn; }
void SetThrowExceptOnBeginMerge(bool bOn) { s_bOnBeginMerge = bOn; }
void SetThrowExceptOnCount(bool bOn) { s_bOnCount = bOn; }
void SetThrowExceptCount(int nCount) { s_nCount = nCount; }
void SetThrowExceptRndPercent(int nPercent) { s_nRndPercent = nPercent; }

bool WriteFailsNow(bool bSwitchOn)
{
  if (!bSwitchOn)
    return false;
  if (s_bOnCount)
  {
    int nLeft = s_nCount.load();
    // A failed exchange reloads nLeft, so concurrent writes each claim a different value. From 3,
    // three writes claim 3, 2 and 1 and the last fails; at 0 none does.
    while (nLeft > 0 && !s_nCount.compare_exchange_weak(nLeft, nLeft - 1))
    {
    }
    return nLeft == 1;
  }
  thread_local std::minstd_rand generator(std::random_device{}());
  // Draws 0 to 99: at a rate of 30, draws from 30 up fail.
  return static_cast<int>(generator() % 100) >= s_nRndPercent;
}

} // namespace TDB
} // namespace KOLVEX
