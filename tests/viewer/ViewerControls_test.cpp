// The viewer's controls around the show's loop: pause, seeks, scene jumps, mute, the list of
// keys and the time label over a copy of the frame, --start-at, --loop and --exit-at-end; and
// a sound device that goes away.
#include "viewer/Viewer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "../FakeAudioLibrary.h"
#include "../FakeCounter.h"
#include "audio/MixingAudioLibrary.h"
#include "audio/SilentAudioLibrary.h"
#include "viewer/Overlay.h"
#include "viewer/SceneJumps.h"

namespace lumiroll {
namespace {

using Frame = std::vector<uint32_t>;

TEST(SceneJumps, PageUpAndPageDownLandOnSceneStartsWithTheOneSecondRule) {
    const std::pair<int32_t, int32_t> up[] = {
        {0, 0},          {700, 0},         {14000, 0},      {14999, 0},      {15000, 14000},  {20000, 14000},
        {34854, 14000},  {34855, 33855},   {63035, 56436},  {67800, 63035},  {68800, 67800},  {94500, 85000},
        {97999, 94000},  {98000, 97000},   {200000, 97000},
    };
    for (const auto& [ms, start] : up) EXPECT_EQ(previousSceneStart(ms), start) << ms;
    const std::pair<int32_t, std::optional<int32_t>> down[] = {
        {0, 14000},     {13999, 14000}, {14000, 33855}, {56435, 56436}, {63035, 67800},
        {67800, 73350}, {84999, 85000}, {96999, 97000}, {97000, std::nullopt}, {150000, std::nullopt},
    };
    for (const auto& [ms, start] : down) EXPECT_EQ(nextSceneStart(ms), start) << ms;
}

TEST(Overlay, TimeAsMinutesSecondsAndMilliseconds) {
    EXPECT_EQ(showTimeText(0), "0:00.000");
    EXPECT_EQ(showTimeText(65433), "1:05.433");
    EXPECT_EQ(showTimeText(118000), "1:58.000");
    EXPECT_EQ(showTimeText(-5), "0:00.000");
}

// A display that hands out scripted commands at the pump of given frames, keeps a copy of
// every picture presented, and moves the clock 20 ms per presented frame.
class ScriptedDisplay final : public Display {
public:
    ScriptedDisplay(FakeCounter& counter, int frames) : counter(counter), frames(frames) {}

    int openDisplay(const char*, int32_t, int32_t) override { return 1; }
    int presentFrame(const uint32_t* pixels) override {
        presented.emplace_back(pixels, pixels + framePixels);
        counter.value += 20;
        return 1;
    }
    void closeDisplay() override {}
    int pumpMessages() override {
        const int frame = pumps++;
        if (const auto due = script.find(frame); due != script.end())
            pending.insert(pending.end(), due->second.begin(), due->second.end());
        return pumps > frames;
    }
    bool nextCommand(ViewerCommand& command) override {
        if (pending.empty()) return false;
        command = pending.front();
        pending.erase(pending.begin());
        return true;
    }

    FakeCounter& counter;
    int frames, pumps = 0;
    std::map<int, std::vector<ViewerCommand>> script;  // by frame, counted from 0 after the black one
    std::vector<ViewerCommand> pending;
    std::vector<Frame> presented;  // the black frame first
};

// One run of the program's loop with the viewer: a show on a fake clock and a silent library,
// the display above, and the show's own frames kept beside what was presented.
struct ViewerRun {
    FakeCounter counter;
    std::unique_ptr<AudioLibrary> audio;
    std::unique_ptr<Show> show;
    ScriptedDisplay display;
    ViewerOptions options;
    std::vector<Frame> showFrames;
    std::vector<int32_t> times;  // the show's time as each frame was presented
    std::vector<std::string> warnings;
    int status = -1;

    explicit ViewerRun(int frames, std::unique_ptr<AudioLibrary> library = std::make_unique<SilentAudioLibrary>())
        : audio(std::move(library)), show(std::make_unique<Show>(counter, *audio)), display(counter, frames) {
        options.maxFps = 0;
    }

    // Records the show's own frame too, to tell it from what was presented.
    struct Recorder final : FrameObserver {
        Viewer& viewer;
        std::vector<Frame>& frames;
        std::vector<int32_t>& times;
        Recorder(Viewer& viewer, std::vector<Frame>& frames, std::vector<int32_t>& times)
            : viewer(viewer), frames(frames), times(times) {}
        void showStarted(Show& show) override { viewer.showStarted(show); }
        const uint32_t* picture(Show& show) override {
            frames.emplace_back(show.frame(), show.frame() + framePixels);
            times.push_back(show.timeMs());
            return viewer.picture(show);
        }
        void afterFrame(Display& display, Show& show) override { viewer.afterFrame(display, show); }
        bool finished() const override { return viewer.finished(); }
    };

    void run() {
        ViewerServices services{[](int64_t) {}, [] { return 0.0; }, [](const std::string&) {},
                                [this](const std::string& line) { warnings.push_back(line); }};
        Viewer viewer(options, counter, services);
        Recorder recorder(viewer, showFrames, times);
        status = runShow(display, *show, &recorder);
    }
    // What was presented for frame i (0 is the first frame of the show).
    const Frame& presented(size_t i) const { return display.presented.at(i + 1); }
};

std::vector<Frame> freshStart(int frames) {
    ViewerRun fresh(frames);
    fresh.run();
    return fresh.showFrames;
}

TEST(ViewerControls, LoopStartsOverAt118000AsAFreshStart) {
    const std::vector<Frame> fresh = freshStart(8);
    ViewerRun party(20);
    party.options.loop = true;
    party.options.startAtMs = 117900;
    party.run();
    ASSERT_EQ(party.status, 0);
    // Frames at 117900, 117920, ... 117980; at 118000 the show starts over.
    for (size_t i = 0; i < fresh.size(); ++i)
        EXPECT_TRUE(party.showFrames.at(5 + i) == fresh[i]) << "frame " << i << " after the restart";
}

TEST(ViewerControls, ExitAtEndEndsAt118000WithStatusZero) {
    ViewerRun playlist(1000);
    playlist.options.exitAtEnd = true;
    playlist.options.startAtMs = 117900;
    playlist.run();
    EXPECT_EQ(playlist.status, 0);
    EXPECT_EQ(playlist.showFrames.size(), 5u);  // 117900 to 117980; the clock then reads 118000
}

TEST(ViewerControls, PausedNoStepRunsAndTheSameFrameIsPresented) {
    std::vector<Frame> straight;
    {
        ViewerRun run(8);
        run.options.startAtMs = 20000;  // the descent: every step moves stars and camera
        run.run();
        straight = run.showFrames;
    }
    ViewerRun run(40);
    run.options.startAtMs = 20000;
    run.display.script = {{5, {ViewerCommand::pause}}, {30, {ViewerCommand::pause}}};
    run.run();
    // Paused after frame 5 (at 20100 ms), 20 ms on: frames 6 to 30 are frame 5 again, and
    // the clock stands at 20120 ms.
    EXPECT_EQ(run.times[5], 20100);
    for (size_t i = 6; i <= 30; ++i) {
        EXPECT_TRUE(run.showFrames[i] == run.showFrames[5]) << i;
        EXPECT_EQ(run.times[i], 20120) << i;
    }
    // Then it goes on as if there had been no pause: frame 31 is frame 6 of a straight run.
    EXPECT_TRUE(run.showFrames[31] == straight[6]);
    EXPECT_EQ(run.times[31], 20120);
}

TEST(ViewerControls, KeysSeekJumpToScenesAndMute) {
    auto library = std::make_unique<FakeAudioLibrary>();
    FakeAudioLibrary& audio = *library;
    ViewerRun run(9, std::move(library));
    run.options.startAtMs = 20500;
    run.display.script = {
        {0, {ViewerCommand::nextScene}},  {1, {ViewerCommand::seekBack}},      {2, {ViewerCommand::seekForwardShort}},
        {3, {ViewerCommand::home}},       {4, {ViewerCommand::previousScene}}, {5, {ViewerCommand::seekBackShort}},
        {6, {ViewerCommand::seekForward, ViewerCommand::mute}}, {7, {ViewerCommand::mute}},
    };
    run.run();
    // Each command is carried out after its frame was presented, 20 ms after that frame's time.
    EXPECT_EQ(run.times, (std::vector<int32_t>{20500, 33855, 28875, 29895, 0, 0, 0, 5020, 5040, 5060}));
    std::vector<std::string> moves;
    for (const std::string& call : audio.calls)
        if (call.rfind("channelSetPosition", 0) == 0 || call.rfind("setMuted", 0) == 0) moves.push_back(call);
    EXPECT_EQ(moves, (std::vector<std::string>{
                         "channelSetPosition 1 904050",   // --start-at 20500
                         "channelSetPosition 1 1493005",  // 33855 ms
                         "channelSetPosition 1 1273387", "channelSetPosition 1 1318369", "channelSetPosition 1 0",
                         "channelSetPosition 1 0", "channelSetPosition 1 0", "channelSetPosition 1 221382",
                         "setMuted 1", "setMuted 0"}));
}

TEST(ViewerControls, ForwardSeeksStopAtTheShowsLength) {
    ViewerRun run(3);
    run.options.startAtMs = 117000;
    run.display.script = {{0, {ViewerCommand::seekForward}}, {1, {ViewerCommand::seekForward}}};
    run.run();
    EXPECT_EQ(run.times, (std::vector<int32_t>{117000, 118000, 118020, 118040}));
}

// The time label goes on a copy of the frame for 1.5 s after a control key; the list of keys
// from F1 until the next key. The show's own frame is never touched.
TEST(ViewerControls, LabelAndKeyListGoOverACopyOfTheFrame) {
    std::vector<Frame> withoutKeys;
    {
        ViewerRun plain(100);
        plain.options.startAtMs = 5000;
        plain.run();
        withoutKeys = plain.showFrames;
    }
    ViewerRun run(100);
    run.options.startAtMs = 5000;
    run.display.script = {{2, {ViewerCommand::mute}}, {80, {ViewerCommand::help}}, {90, {ViewerCommand::hideHelp}}};
    run.run();
    const auto rows = [](const Frame& frame, int from, int to) {
        return Frame(frame.begin() + from * frameWidth, frame.begin() + to * frameWidth);
    };
    EXPECT_TRUE(run.presented(2) == run.showFrames[2]);
    for (const size_t i : {3, 40, 77}) {
        EXPECT_TRUE(rows(run.presented(i), 0, 220) == rows(run.showFrames[i], 0, 220)) << i;
        EXPECT_FALSE(rows(run.presented(i), 220, 240) == rows(run.showFrames[i], 220, 240)) << i;
    }
    EXPECT_TRUE(run.presented(78) == run.showFrames[78]);  // 1.5 s on
    for (const size_t i : {81, 90}) {
        const Frame& shown = run.presented(i);
        const Frame& frame = run.showFrames[i];
        int dimmed = 0, lit = 0;
        for (size_t p = 0; p < framePixels; ++p) {
            dimmed += shown[p] == ((frame[p] >> 2) & 0x3F3F3F);
            lit += shown[p] == 0xF0F0F0;
        }
        EXPECT_GT(dimmed, 60000) << i;
        EXPECT_GT(lit, 1500) << i;  // the list's text
    }
    EXPECT_TRUE(run.presented(91) == run.showFrames[91]);
    EXPECT_TRUE(run.showFrames == withoutKeys) << "the show drew what it draws without a key";
}


// A sound device that is unplugged at a moment and refuses to open until another; the first
// device opened is the one that goes. It never pulls: the mixer's position is where the music
// was put.
class UnpluggedDevice final : public AudioDevice {
public:
    int open(int32_t, SampleSource&) override {
        opens.push_back(now());
        if (now() >= unpluggedAt && now() < pluggedInAt) return 0;
        isOpen = true;
        ++opened;
        return 1;
    }
    int start() override {
        starts.push_back(now());
        return isOpen;
    }
    int pause() override { return isOpen; }
    int close() override {
        closes.push_back(now());
        return std::exchange(isOpen, false);
    }
    bool lost() const override { return isOpen && opened == 1 && now() >= unpluggedAt; }

    int64_t now() const { return counter != nullptr ? counter->value : 0; }

    FakeCounter* counter = nullptr;  // the run's, once there is one
    int64_t unpluggedAt = INT64_MAX, pluggedInAt = INT64_MAX;
    bool isOpen = false;
    int opened = 0;
    std::vector<int64_t> opens, starts, closes;  // the counter at each call
};

// Unplugged at 1 s, the device is closed and the show goes on with one line said; the default
// device is tried every 2 s, and the one that opens at 5 s plays the music from the show's time.
// With no device at all nothing is said and nothing tried again.
TEST(ViewerSound, LostDeviceIsToldOnceAndTheMusicComesBackWhereTheShowIs) {
    UnpluggedDevice device;
    device.unpluggedAt = 1000;
    device.pluggedInAt = 4500;
    ViewerRun run(400, std::make_unique<MixingAudioLibrary>(device));
    device.counter = &run.counter;
    run.run();
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.warnings, (std::vector<std::string>{"the sound device went away; the show goes on without sound"}));
    EXPECT_EQ(run.times.size(), 401u) << "the show went on";
    // Opened at start-up, then tried from the moment the loss was seen, every 2 s.
    EXPECT_EQ(device.opens, (std::vector<int64_t>{0, 1000, 3000, 5000}));
    EXPECT_EQ(device.closes, (std::vector<int64_t>{1000})) << "the lost device at once";
    EXPECT_EQ(device.starts.back(), 5000) << "the new device plays";
    // The music stood still without a device, and was put where the show was (it began 20 ms
    // in, after the black frame).
    EXPECT_EQ(run.audio->channelGetPosition(run.show->musicPlayer.module), int64_t{4980} * 44100 / 1000);
}

TEST(ViewerSound, WithoutADeviceNothingIsSaidOrTriedAgain) {
    UnpluggedDevice device;
    device.unpluggedAt = 0;  // refuses every open
    ViewerRun run(300, std::make_unique<MixingAudioLibrary>(device));
    device.counter = &run.counter;
    run.run();
    EXPECT_TRUE(run.warnings.empty());
    EXPECT_EQ(device.opens.size(), 1u);
}

}  // namespace
}  // namespace lumiroll
