// Start-up to the first painted frame, as whole processes: qmap (told by QMAP_EXIT_AFTER_FIRST_PAINT
// to quit once its first WM_PAINT is painted), beside the limits of the machine: a bare Qt
// window that quits after its first paint event, and starting a process that does nothing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <mutex>
#include <spawn.h>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr const char kYardstickFlag[] = "--first-paint-yardstick";
constexpr auto kTimeout = std::chrono::seconds(5);
constexpr int kWindowWidth = 640;   // the size the program's main window starts with
constexpr int kWindowHeight = 480;

// A window that paints white once and then ends the application.
class FirstPaintWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
};

int RunYardstickWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstPaintWindow window;
    window.resize(kWindowWidth, kWindowHeight);
    window.show();
    return app.exec();
}

// Runs argv to its end with extra environment entries; false when it could not start, failed
// or outlived the timeout (it is then killed).
bool RunProcess(std::vector<std::string> argv, const std::vector<std::string>& extraEnvironment,
                std::string& error)
{
    std::vector<char*> args;
    for (std::string& arg : argv)
        args.push_back(arg.data());
    args.push_back(nullptr);
    std::vector<std::string> environment(extraEnvironment);
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    std::vector<char*> env;
    for (std::string& entry : environment)
        env.push_back(entry.data());
    env.push_back(nullptr);

    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), env.data()) != 0) {
        error = "cannot start " + argv[0];
        return false;
    }
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool killed = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!done.wait_for(lock, kTimeout, [&] { return finished; })) {
            killed = true;
            kill(pid, SIGKILL);
        }
    });
    int status = 0;
    waitpid(pid, &status, 0);
    {
        std::lock_guard lock(mutex);
        finished = true;
    }
    done.notify_one();
    watchdog.join();
    if (killed) {
        error = argv[0] + " did not quit within the timeout after its first paint";
        return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = argv[0] + " failed";
        return false;
    }
    return true;
}

void TimeProcess(benchmark::State& state, const std::vector<std::string>& argv,
                 const std::vector<std::string>& extraEnvironment)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        if (!RunProcess(argv, extraEnvironment, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void QmapToFirstPaint(benchmark::State& state)
{
#ifdef QMAP_PROGRAM
    TimeProcess(state, {QMAP_PROGRAM}, {"QMAP_EXIT_AFTER_FIRST_PAINT=1"});
#else
    for (auto _ : state)
        state.SkipWithError("qmap is not built in this tree");
#endif
}

void QtWindowToFirstPaint(benchmark::State& state)
{
    TimeProcess(state, {"/proc/self/exe", kYardstickFlag}, {});
}

void EmptyProcess(benchmark::State& state)
{
    TimeProcess(state, {"/bin/true"}, {});
}

BENCHMARK(QmapToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(QtWindowToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(EmptyProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], kYardstickFlag) == 0)
        return RunYardstickWindow(argc, argv);
    // Headless unless a display is chosen; a private runtime folder keeps Qt from warning.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char runtime[] = "/tmp/qmap-startup-XXXXXX";
    if (!getenv("XDG_RUNTIME_DIR") && mkdtemp(runtime))
        setenv("XDG_RUNTIME_DIR", runtime, 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rmdir(runtime);   // fails harmlessly when the folder was not made here
    return 0;
}
