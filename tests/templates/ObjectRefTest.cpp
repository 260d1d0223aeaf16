// Counted references and the single-owner holder.

#include "KVXPtr.h"
#include "VFHReadStream.h"
#include "VRWObjectInvokeRef.h"
#include "VRWObjectRef.h"
#include "VRWRefCounted.h"
#include "VRWWorkspace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using KOLVEX::CPtr;
using KOLVEX::VRW::CRefCounted;
using KOLVEX::VRW::CWorkspace;
using KOLVEX::VRW::TObjectInvokeRef;
using KOLVEX::VRW::TObjectRef;

namespace {

// Logs every count change and its own destruction.
class CLoggedObject : public CRefCounted
{
public:
  CLoggedObject(std::vector<std::string>& aLog, std::string strName) : m_aLog(aLog), m_strName(strName) {}
  ~CLoggedObject() override { m_aLog.push_back("delete " + m_strName); }

  void AddRef()
  {
    m_aLog.push_back("add " + m_strName);
    CRefCounted::AddRef();
  }
  void ReleaseRef()
  {
    m_aLog.push_back("release " + m_strName);
    CRefCounted::ReleaseRef();
  }

  TObjectInvokeRef<CLoggedObject> m_pParent;

private:
  std::vector<std::string>& m_aLog;
  std::string m_strName;
};

typedef TObjectInvokeRef<CLoggedObject> TLoggedRef;

} // namespace

TEST(ObjectInvokeRef, EmptyReferencesCallNothing)
{
  std::vector<std::string> log;
  {
    TLoggedRef empty;
    EXPECT_FALSE(empty.IsOk());
    EXPECT_EQ(empty.operator->(), nullptr);
    TLoggedRef fromNull(static_cast<CLoggedObject*>(nullptr));
    TLoggedRef copy(empty);
    copy = empty;
  }
  EXPECT_TRUE(log.empty());

  TLoggedRef a(new CLoggedObject(log, "X"));
  log.clear();
  TLoggedRef& alias = a;
  a = alias;
  EXPECT_TRUE(log.empty()) << "self-assignment must not touch the count";
}

TEST(ObjectInvokeRef, AssignmentMovesOneCountEach)
{
  std::vector<std::string> log;
  TLoggedRef a(new CLoggedObject(log, "X"));
  TLoggedRef keepX(a);
  TLoggedRef b(new CLoggedObject(log, "Y"));
  log.clear();
  a = b;
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"add Y", "release X"}));
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  EXPECT_TRUE(a != keepX);
}

TEST(ObjectInvokeRef, EqualContentsAreDifferentObjects)
{
  std::vector<std::string> log;
  TLoggedRef a(new CLoggedObject(log, "same"));
  TLoggedRef b(new CLoggedObject(log, "same"));
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);
}

TEST(ObjectInvokeRef, RebindingToAnObjectKeptAliveByTheOldOne)
{
  std::vector<std::string> log;
  TLoggedRef child(new CLoggedObject(log, "child"));
  child->m_pParent = TLoggedRef(new CLoggedObject(log, "parent"));
  // The parent lives only through the child; the assignment must count the
  // parent before releasing the child.
  child = child->m_pParent;
  ASSERT_TRUE(child.IsOk());
  EXPECT_EQ(child->GetRefCount(), 1);
  EXPECT_NE(std::find(log.begin(), log.end(), "delete child"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "delete parent"), log.end());
}

namespace {
class CCountedWorkspace : public CWorkspace
{
public:
  explicit CCountedWorkspace(int& nDestroyed) : m_nDestroyed(nDestroyed) {}
  ~CCountedWorkspace() override { ++m_nDestroyed; }

private:
  int& m_nDestroyed;
};
} // namespace

TEST(ObjectRef, WorkspaceCountsAndDestruction)
{
  int nDestroyed = 0;
  CCountedWorkspace* pWorkspace = new CCountedWorkspace(nDestroyed);
  EXPECT_EQ(pWorkspace->m_nRefCount, 0);
  {
    TObjectRef<CWorkspace> first(pWorkspace);
    EXPECT_EQ(pWorkspace->m_nRefCount, 1);
    {
      TObjectRef<CWorkspace> copy(first);
      EXPECT_EQ(pWorkspace->m_nRefCount, 2);
      EXPECT_TRUE(copy == first);
    }
    EXPECT_EQ(pWorkspace->m_nRefCount, 1);
    EXPECT_EQ(nDestroyed, 0);
  }
  EXPECT_EQ(nDestroyed, 1);

  int nOther = 0;
  TObjectRef<CWorkspace> holder(new CCountedWorkspace(nOther));
  TObjectRef<CWorkspace> replacement;
  holder = replacement;
  EXPECT_EQ(nOther, 1) << "the last count goes before the assignment returns";
  EXPECT_FALSE(holder.IsOk());
}

TEST(ObjectRef, InvokeRefFromObjectRefLeavesItsCountAlone)
{
  std::vector<std::string> log;
  CLoggedObject* pObject = new CLoggedObject(log, "X");
  TLoggedRef keep(pObject);
  log.clear();
  TObjectInvokeRef<CLoggedObject> copy(keep);
  EXPECT_EQ(pObject->GetRefCount(), 2);
}

namespace {
class CInstrumentedStream : public KOLVEX::VFH::CReadStream
{
public:
  explicit CInstrumentedStream(int& nDeleted) : m_nDeleted(nDeleted) {}
  ~CInstrumentedStream() override { ++m_nDeleted; }

private:
  int& m_nDeleted;
};
} // namespace

TEST(Ptr, SingleOwnerDeletesThroughTheVirtualDestructor)
{
  int nX = 0, nY = 0;
  {
    CPtr<KOLVEX::VFH::CReadStream> holder(new CInstrumentedStream(nX));
    EXPECT_TRUE(holder.IsOk());
  }
  EXPECT_EQ(nX, 1);

  {
    CPtr<KOLVEX::VFH::CReadStream> none;
    EXPECT_FALSE(none.IsOk());
  }

  nX = 0;
  CPtr<KOLVEX::VFH::CReadStream> holder(new CInstrumentedStream(nX));
  KOLVEX::VFH::CReadStream* pY = new CInstrumentedStream(nY);
  holder = pY;
  EXPECT_EQ(nX, 1);
  EXPECT_EQ(nY, 0);
  holder = pY; // re-assigning the owned pointer keeps it
  EXPECT_EQ(nY, 0);
  EXPECT_EQ(static_cast<KOLVEX::VFH::CReadStream*>(holder), pY);
  holder = nullptr;
  EXPECT_EQ(nY, 1);
  EXPECT_FALSE(holder.IsOk());
}
