// Preloaded into the program by the Wayland test: each time one of Qt's
// Wayland event threads wakes from a wait, it goes on only 20 ms later, as a
// thread of a busy machine may. A window closed in that time leaves a read of
// the display that Qt's clean-up then waits for, for good: a hang that a busy
// machine shows now and then and this at every close, unless the program ends
// before that clean-up.
// The first delay is said on stderr, so that the test knows it took effect.

#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

using Wait = int (*)(pthread_cond_t*, pthread_mutex_t*);

bool inWaylandEventThread() {
    // Qt names its threads after their objects, cut to the 15 characters Linux keeps.
    std::array<char, 16> name{};
    pthread_getname_np(pthread_self(), name.data(), name.size());
    return std::strcmp(name.data(), "WaylandEventThr") == 0;
}

} // namespace

// glibc's own declaration names the parameters in its reserved style.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" __attribute__((visibility("default"))) int pthread_cond_wait(pthread_cond_t* condition,
                                                                        pthread_mutex_t* mutex) {
    static const auto wait =
        reinterpret_cast<Wait>(dlvsym(RTLD_NEXT, "pthread_cond_wait", "GLIBC_2.3.2"));
    const int result = wait(condition, mutex);
    if (inWaylandEventThread()) {
        static std::atomic_flag said;
        if (!said.test_and_set()) {
            static constexpr char line[] = "lenscalc-test: Wayland event thread slowed\n";
            [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, sizeof line - 1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return result;
}
