#include "platform/sdl/QuitSignals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

namespace lumiroll {
namespace {

bool defaultAction(int signal) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler == SIG_DFL;
}

// Each case runs in a child of its own: the signals' state is the process's.
TEST(QuitSignals, FirstIsNotedThenTheProcessEndsByIt) {
    EXPECT_EXIT(
        {
            catchQuitSignals();
            endByQuitSignal();  // none yet: returns
            raise(SIGTERM);
            if (quitSignal() != SIGTERM) _exit(10);
            if (!defaultAction(SIGINT) || !defaultAction(SIGTERM) || !defaultAction(SIGHUP)) _exit(11);
            endByQuitSignal();
            _exit(12);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

TEST(QuitSignals, SecondEndsTheProcessAtOnce) {
    EXPECT_EXIT(
        {
            catchQuitSignals();
            raise(SIGINT);
            raise(SIGHUP);
            _exit(10);
        },
        ::testing::KilledBySignal(SIGHUP), "");
}

}  // namespace
}  // namespace lumiroll
