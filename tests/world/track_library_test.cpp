// My tracks on disk: kept, listed, renamed, copied and deleted; a record belongs to one version; a
// damaged file is set aside; a kept track goes file -> code -> file unchanged.
#include "world/track_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/test_game.h"
#include "world/share_code.h"
#include "world/track_edit.h"
#include "world/track_json.h"

namespace sl {
namespace {

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(TrackLibrary, KeepsListsRenamesCopiesAndDeletes) {
    test::TempDir dir;
    TrackLibrary library(dir.str(), nullptr);
    TrackSpec first = TrackEdit::starterTrack();
    const std::string a = library.add(first);
    first.name = "Second";
    const std::string b = library.add(first);
    EXPECT_EQ(a, "track_0001");
    EXPECT_EQ(b, "track_0002");
    ASSERT_TRUE(library.rename(a, "Loop de Loop"));
    const std::string c = library.copy(a);
    std::vector<OwnTrack> tracks = library.list();
    ASSERT_EQ(tracks.size(), 3u);
    EXPECT_EQ(tracks[0].id, c);  // the newest first
    EXPECT_EQ(tracks[0].track.name, "Loop de Loop copy");
    EXPECT_EQ(tracks[2].track.name, "Loop de Loop");
    ASSERT_TRUE(library.remove(b));
    EXPECT_FALSE(library.find(b));
    EXPECT_EQ(library.list().size(), 2u);
    EXPECT_FALSE(library.rename(a, ""));
    EXPECT_FALSE(TrackLibrary("", nullptr).keeps());
}

TEST(TrackLibrary, ARecordBelongsToTheVersionItWasDrivenOn) {
    test::TempDir dir;
    TrackLibrary library(dir.str(), nullptr);
    const std::string id = library.add(TrackEdit::starterTrack());
    EXPECT_TRUE(library.recordFinish(id, 40.f, 2));
    EXPECT_FALSE(library.recordFinish(id, 41.f, 2));  // slower: not kept
    EXPECT_TRUE(library.recordFinish(id, 35.5f, 3));
    ASSERT_TRUE(library.find(id)->record());
    EXPECT_EQ(library.find(id)->record()->time, 35.5f);
    // A rename keeps the record; an edit starts a new one.
    ASSERT_TRUE(library.rename(id, "Renamed"));
    EXPECT_TRUE(library.find(id)->record());
    OwnTrack edited = *library.find(id);
    edited.track.pieces[0].length += 5.f;
    library.save(edited);
    EXPECT_FALSE(library.find(id)->record());
    EXPECT_TRUE(library.recordFinish(id, 50.f, 1));
    // Ghosts of versions no track has any more are removed.
    const std::string old = library.ghostPath(trackVersion(TrackEdit::starterTrack()));
    const std::string now = library.ghostPath(trackVersion(edited.track));
    std::ofstream(old) << "x";
    std::ofstream(now) << "x";
    library.pruneGhosts();
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(now));
}

TEST(TrackLibrary, AReceivedTrackIsKeptOnce) {
    test::TempDir dir;
    TrackLibrary library(dir.str(), nullptr);
    TrackSpec shared = TrackEdit::starterTrack();
    shared.name = "From a friend";
    const std::string id = library.receive(shared);
    EXPECT_EQ(library.receive(shared), id);
    shared.theme = "snow";
    EXPECT_NE(library.receive(shared), id);
}

TEST(TrackLibrary, ADamagedFileIsSetAsideAndLeftOut) {
    test::TempDir dir;
    TrackLibrary library(dir.str(), nullptr);
    const std::string id = library.add(TrackEdit::starterTrack());
    library.add(TrackEdit::starterTrack());
    const std::filesystem::path file = dir.path / "tracks" / (id + ".track");
    std::string bytes = fileBytes(file);
    bytes[bytes.size() - 10] ^= 0x20;
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_EQ(library.list().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(TrackLibrary, AKeptTrackGoesFileToCodeToFileUnchanged) {
    test::TempDir dir;
    TrackLibrary library(dir.str(), nullptr);
    TrackEdit edit;
    edit.insertJump();
    edit.addItem(ItemKind::Cone);
    edit.setPar({28.25f, 35.4f});
    OwnTrack own{library.add(edit.track()), edit.track(), {}};
    const std::string before = fileBytes(dir.path / "tracks" / (own.id + ".track"));
    TrackSpec back;
    std::string error;
    ASSERT_TRUE(readShareCode(shareCode(library.find(own.id)->track), back, error)) << error;
    own.track = back;
    library.save(own);
    EXPECT_EQ(fileBytes(dir.path / "tracks" / (own.id + ".track")), before);
}

}  // namespace
}  // namespace sl
