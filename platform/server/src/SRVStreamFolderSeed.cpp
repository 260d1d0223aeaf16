/*
 * Fills the demo repository with a small tree of stream folders and streams, and gives one of them
 * three changesets. Add looks up the streams it builds on, stops early if the tree seems to be
 * there, inserts the rows through CStreamMaker and then calls CommitReleaseFiles. Each folder is
 * inserted before what it holds, because its new ID is the holder passed on.
 */
#include "SRVStreamFolderSeed.h"

#include <cstdint>
#include <string>

#include "SRVChangeTable.h"
#include "SRVChangesetClientTable.h"
#include "SRVStatement.h"
#include "SRVStreamMaker.h"

namespace KOLVEX::SRV {

namespace {

// The smallest PNG there is: one transparent pixel.
const unsigned char kPixel[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
                                0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                                0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
                                0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01, 0x0D, 0x0A, 0x2D, 0xB4, 0x00,
                                0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

}  // namespace

void CStreamFolderSeed::Add() {
  CStatement demo(m_db, "SELECT id FROM repository WHERE name = 'demo'");
  if (!demo.Step()) {
    return;
  }
  const long long repository = demo.Int(0);
  CStreamMaker maker(m_db);
  const long long dev = maker.IdOf(repository, "demo_dev");
  const long long root = maker.IdOf(repository, "demo");
  // IdOf gives 0 for a missing name. Both base streams must exist, and finding either "releases"
  // or "demo_rel" stops the seed, so running it again adds nothing.
  if (dev == 0 || root == 0 || maker.IdOf(repository, "releases") != 0 || maker.IdOf(repository, "demo_rel") != 0) {
    return;
  }
  // demo_rel was made from demo_dev when that held its first five changesets.
  CStatement fifth(m_db, "SELECT id FROM changeset WHERE stream_id = ?1 ORDER BY id LIMIT 1 OFFSET 4");
  // OFFSET 4 skips four rows, which leaves the fifth lowest ID. With fewer than five changesets
  // devHead is 0, and Insert then records no source point for demo_rel.
  fifth.Bind(1, dev);
  const long long devHead = fifth.Step() ? fifth.Int(0) : 0;
  const long long releases = maker.Insert(repository, "releases", true, 0, 0, 0);
  const long long rel = maker.Insert(repository, "demo_rel", false, releases, dev, devHead);
  const long long archive = maker.Insert(repository, "archive", true, releases, 0, 0);
  // Made from root but with changeset 0, so it has a parent and no source point.
  maker.Insert(repository, "demo_old", false, archive, root, 0);
  CommitReleaseFiles(rel);
  // Its changesets have the time and client the demo's own have.
  CChangesetClientTable(m_db).SeedDemo(static_cast<std::uint32_t>(repository));
}

void CStreamFolderSeed::CommitReleaseFiles(long long stream) {
  CChangeTable changes(m_db);
  const auto id = static_cast<std::uint32_t>(stream);
  // The first changeset must come first, since the edit and the deletes below name paths it adds.
  // The image holds zero bytes, so its length is passed along; built from the pointer alone, the
  // string would end at the first of them.
  changes.Commit(id, "The release's files", "",
                 {{"notes.txt", "add", "release notes\n"},
                  {"readme", "add", "read me\n"},
                  {"logo.png", "add", std::string(reinterpret_cast<const char*>(kPixel), sizeof(kPixel))},
                  {"src/main.c", "add", "int main(void) { return 0; }\n"},
                  {"src/lib/util.c", "add", "int util(void) { return 1; }\n"},
                  {"old/plan.txt", "add", "the old plan\n"},
                  {"retired.txt", "add", "retired\n"}});
  changes.Commit(id, "notes.txt, revision 2", "", {{"notes.txt", "edit", "release notes, revised\n"}});
  // Leaves two paths whose last change is a delete, beside notes.txt with an edit and four files
  // that were only added.
  changes.Commit(id, "Retire the old plan", "", {{"old/plan.txt", "delete", ""}, {"retired.txt", "delete", ""}});
}

}  // namespace KOLVEX::SRV
