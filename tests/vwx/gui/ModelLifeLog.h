#pragma once
// The annotate models made and freed while the object lives, by serial
// number: a model that passes between a task, a node and a window must be
// freed exactly once on every road, and a double free or a leak shows here
// as a count other than one.

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CModelLifeLog
{
public:
  CModelLifeLog();
  ~CModelLifeLog();
  CModelLifeLog(const CModelLifeLog&) = delete;
  CModelLifeLog& operator=(const CModelLifeLog&) = delete;

  // The models made since the log began, oldest first.
  std::vector<uint64_t> Made() const;
  // How often the model of that serial was freed.
  int FreedCount(uint64_t nSerial) const;

private:
  static void Record(uint64_t nSerial, bool bMade);

  static std::mutex s_tLock;
  static std::vector<uint64_t> s_aMade;
  static std::map<uint64_t, int> s_mapFreed;
};

} // namespace TEST
} // namespace KOLVEX
