// The waveOut device on a driver of the test's own that plays on a thread, as a real one does,
// and can be made to fail the ways a removed or broken device does.
#include "platform/win32/WaveOutAudioDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

namespace lumiroll {
namespace {

enum class Fault { none, refuseOpen, refuseWrites, holdBuffers };

// One device at a time, as the show opens it; its calls are plain functions, hence a global.
struct Driver {
    std::mutex lock;
    Fault fault = Fault::none;
    int writesBeforeFault = 0;
    int writes = 0;
    bool removed = false;
    bool paused = false;
    HANDLE callback = nullptr;
    std::deque<WAVEHDR*> queue;
    std::thread player;
    std::atomic<bool> closing = false;

    // Hands a buffer back every 2 ms while playing, unless the device holds on to them.
    void play() {
        while (!closing) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const std::lock_guard<std::mutex> held(lock);
            if (paused || queue.empty() || removed) continue;
            queue.front()->dwFlags = (queue.front()->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
            queue.pop_front();
            SetEvent(callback);
        }
    }
};
Driver driver;

MMRESULT WINAPI fakeOpen(LPHWAVEOUT device, UINT, LPCWAVEFORMATEX, DWORD_PTR callback, DWORD_PTR, DWORD) {
    if (driver.fault == Fault::refuseOpen) return MMSYSERR_NODRIVER;
    driver.writes = 0;
    driver.removed = false;
    driver.paused = false;
    driver.callback = reinterpret_cast<HANDLE>(callback);
    driver.closing = false;
    driver.player = std::thread(&Driver::play, &driver);
    *device = reinterpret_cast<HWAVEOUT>(&driver);
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI fakePrepare(HWAVEOUT, LPWAVEHDR header, UINT) {
    header->dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI fakeUnprepare(HWAVEOUT, LPWAVEHDR header, UINT) {
    const std::lock_guard<std::mutex> held(driver.lock);
    if (driver.removed) return MMSYSERR_NODRIVER;
    if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
    header->dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI fakeWrite(HWAVEOUT, LPWAVEHDR header, UINT) {
    const std::lock_guard<std::mutex> held(driver.lock);
    if (driver.fault == Fault::refuseWrites && driver.writes >= driver.writesBeforeFault) driver.removed = true;
    if (driver.removed) return MMSYSERR_NODRIVER;
    ++driver.writes;
    header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
    // Held: played no further than this, and never handed back.
    if (driver.fault == Fault::holdBuffers && driver.writes > driver.writesBeforeFault) return MMSYSERR_NOERROR;
    driver.queue.push_back(header);
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI fakePause(HWAVEOUT) {
    const std::lock_guard<std::mutex> held(driver.lock);
    driver.paused = true;
    return driver.removed ? MMSYSERR_NODRIVER : MMSYSERR_NOERROR;
}

MMRESULT WINAPI fakeRestart(HWAVEOUT) {
    const std::lock_guard<std::mutex> held(driver.lock);
    driver.paused = false;
    return driver.removed ? MMSYSERR_NODRIVER : MMSYSERR_NOERROR;
}

MMRESULT WINAPI fakeReset(HWAVEOUT) {
    const std::lock_guard<std::mutex> held(driver.lock);
    if (driver.removed) return MMSYSERR_NODRIVER;
    for (WAVEHDR* header : driver.queue) header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
    driver.queue.clear();
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI fakeClose(HWAVEOUT) {
    driver.closing = true;
    driver.player.join();
    const std::lock_guard<std::mutex> held(driver.lock);
    driver.queue.clear();
    return driver.removed ? MMSYSERR_NODRIVER : MMSYSERR_NOERROR;
}

const WaveOutCalls fakeCalls{fakeOpen,    fakePrepare, fakeUnprepare, fakeWrite,
                             fakePause,   fakeRestart, fakeReset,     fakeClose};

struct CountingSource : SampleSource {
    std::atomic<size_t> frames = 0;
    void fill(int16_t* out, size_t count) override {
        for (size_t i = 0; i < count * 2; ++i) out[i] = 1000;
        frames += count;
    }
};

// Waits up to 5 s for `condition`; true once it holds.
template <typename Condition>
bool within5s(Condition condition) {
    for (int waited = 0; waited < 5000; waited += 10) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

struct WaveOutAudioDeviceTest : ::testing::Test {
    WaveOutAudioDevice device{fakeCalls};
    CountingSource source;

    void SetUp() override {
        driver.fault = Fault::none;
        driver.writesBeforeFault = 0;
    }

    // Opened and started on a healthy driver: the source is pulled, and the device not lost.
    void expectPlaying() {
        ASSERT_EQ(device.open(44100, source), 1);
        ASSERT_EQ(device.start(), 1);
        const size_t before = source.frames;
        EXPECT_TRUE(within5s([&] { return source.frames > before + 8 * WaveOutAudioDevice::bufferFrames; }));
        EXPECT_FALSE(device.lost());
    }
};

// Refusing buffers is how a removed device answers; holding them all while playing is how a
// hung driver does. Either way the device is lost, closes without waiting for the driver, and
// the default output opens again afterwards.
TEST_F(WaveOutAudioDeviceTest, AFailingDriverIsLostAndTheOutputOpensAgain) {
    for (const Fault fault : {Fault::refuseWrites, Fault::holdBuffers}) {
        for (const int writesBeforeFault : {0, 50}) {
            SCOPED_TRACE(testing::Message() << "fault " << static_cast<int>(fault) << " after " << writesBeforeFault);
            driver.fault = fault;
            driver.writesBeforeFault = writesBeforeFault;
            ASSERT_EQ(device.open(44100, source), 1);
            ASSERT_EQ(device.start(), 1);
            EXPECT_TRUE(within5s([&] { return device.lost(); }));
            const size_t pulled = source.frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            EXPECT_EQ(source.frames, pulled) << "pulled from after the loss";
            EXPECT_EQ(device.close(), 1);
            EXPECT_FALSE(device.lost());

            driver.fault = Fault::none;
            expectPlaying();
            EXPECT_EQ(device.close(), 1);
        }
    }
}

// Paused, the driver rightly keeps every buffer: that is no loss, and playing resumes.
TEST_F(WaveOutAudioDeviceTest, BuffersHeldWhilePausedAreNoLoss) {
    expectPlaying();
    ASSERT_EQ(device.pause(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * WaveOutAudioDevice::stallMilliseconds / 2));
    EXPECT_FALSE(device.lost());
    ASSERT_EQ(device.start(), 1);
    const size_t before = source.frames;
    EXPECT_TRUE(within5s([&] { return source.frames > before; }));
    EXPECT_FALSE(device.lost());
}

// No driver at all: nothing opens, nothing is lost, every call fails quietly, and a device
// that appears later opens.
TEST_F(WaveOutAudioDeviceTest, NoDriverOpensNothing) {
    driver.fault = Fault::refuseOpen;
    EXPECT_EQ(device.open(44100, source), 0);
    EXPECT_FALSE(device.lost());
    EXPECT_EQ(device.start(), 0);
    EXPECT_EQ(device.pause(), 0);
    EXPECT_EQ(device.close(), 0);
    EXPECT_EQ(source.frames, 0u);
    driver.fault = Fault::none;
    expectPlaying();
}

}  // namespace
}  // namespace lumiroll
