#include "audio/MusicPlayer.h"

#include <gtest/gtest.h>

#include <optional>

#include "FakeAudioLibrary.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"

namespace lumiroll {
namespace {

using Calls = std::vector<std::string>;

struct MusicPlayerTest : ::testing::Test {
    FakeAudioLibrary library;
    std::optional<MusicPlayer> player{std::in_place, library};

    // The calls made since the last look.
    Calls take() { return std::exchange(library.calls, {}); }
};

TEST_F(MusicPlayerTest, NewPlayerHoldsNothing) {
    EXPECT_EQ(player->rate, 44100);
    EXPECT_EQ(player->kind, 0);
    EXPECT_EQ(player->module, 0u);
    EXPECT_EQ(player->stream, 0u);
    EXPECT_TRUE(library.calls.empty());
}

// The show's order: init and load during set-up, play at show time 0, stop after the loop, and
// the destructor at exit, which stops once more and frees the library once.
TEST_F(MusicPlayerTest, ShowCallingOrder) {
    player->init();
    EXPECT_EQ(player->load("song.it", musicModule), 1u);
    EXPECT_EQ(player->module, 1u);
    player->play();
    player->stop();
    player.reset();
    EXPECT_EQ(take(), (Calls{"init 44100", "musicLoad file song.it", "start", "musicPlay 1",
                             "stop", "stop", "free"}));
}

TEST_F(MusicPlayerTest, ResourceModuleIsLoadedFromItsBytes) {
    const size_t size = findResource(musicResource).size();
    ASSERT_GT(size, 0u);
    EXPECT_EQ(player->load(musicResource, musicModule), 1u);
    EXPECT_EQ(take(), (Calls{"musicLoad bytes " + std::to_string(size), "start"}));
}

// Ids that name no resource, or lie beyond the resource range, give the library no data; it
// refuses it and the player holds nothing.
TEST_F(MusicPlayerTest, MissingResourceGivesHandleZero) {
    for (const int32_t id : {0, 1023, 1024, 65536, -1}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(player->load(id, musicModule), 0u);
        EXPECT_EQ(player->module, 0u);
        EXPECT_EQ(take(), (Calls{"musicLoad bytes 0", "start"}));
        player->play();
        EXPECT_EQ(take(), (Calls{"musicPlay 0"}));
    }
}

TEST_F(MusicPlayerTest, AnyKindButOneIsAStream) {
    for (const MusicKind kind : {0, 2, -1, 1000}) {
        SCOPED_TRACE(kind);
        FakeAudioLibrary fresh;
        MusicPlayer streamPlayer(fresh);
        EXPECT_EQ(streamPlayer.load("voice.wav", kind), 1u);
        EXPECT_EQ(streamPlayer.kind, kind);
        EXPECT_EQ(streamPlayer.stream, 1u);
        EXPECT_EQ(streamPlayer.module, 0u);
        streamPlayer.play();
        EXPECT_EQ(fresh.calls, (Calls{"streamCreate file voice.wav", "start", "streamPlay 1 1"}));
    }
}

TEST_F(MusicPlayerTest, SecondLoadStopsAndFreesTheFirst) {
    player->load("first.it", musicModule);
    player->play();
    take();
    EXPECT_EQ(player->load("second.wav", 2), 2u);
    EXPECT_EQ(take(), (Calls{"stop", "musicFree 1", "streamCreate file second.wav", "start"}));
    EXPECT_EQ(player->module, 0u);
    EXPECT_EQ(player->stream, 2u);

    EXPECT_EQ(player->load("third.it", musicModule), 3u);
    EXPECT_EQ(take(), (Calls{"stop", "streamFree 2", "musicLoad file third.it", "start"}));
    player->play();
    EXPECT_EQ(take(), (Calls{"musicPlay 3"}));
}

// A refused load leaves nothing to free, so the next load neither stops nor frees.
TEST_F(MusicPlayerTest, RefusedLoadLeavesNothingToFree) {
    EXPECT_EQ(player->load("bad.it", musicModule), 0u);
    EXPECT_EQ(player->load("good.it", musicModule), 1u);
    EXPECT_EQ(take(), (Calls{"musicLoad file bad.it", "start", "musicLoad file good.it", "start"}));
}

// Closing frees the library with every handle in it: a later load has nothing to free.
TEST_F(MusicPlayerTest, CloseForgetsTheHandles) {
    player->load("song.it", musicModule);
    player->close();
    EXPECT_EQ(player->module, 0u);
    take();
    player->load("other.it", musicModule);
    EXPECT_EQ(take(), (Calls{"musicLoad file other.it", "start"}));
}

}  // namespace
}  // namespace lumiroll
