// How long a window program takes from its start until its window is
// mapped, as the X server sees it:
//   fenster_messen RUNDEN PROGRAMM [ARGUMENTE...] [-- PROGRAMM ...]
// Starts the programs in turn, RUNDEN times each, and prints for each the
// median in milliseconds. Runs under an X server without a window manager
// (Xvfb), where a top-level window is mapped straight onto the root.

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double Bis_Abgebildet(Display* anzeige, std::vector<char*> argumente)
{
    argumente.push_back(nullptr);
    XSync(anzeige, True); // what happened before does not count
    const auto beginn = std::chrono::steady_clock::now();
    const pid_t kind = fork();
    if (kind == 0) {
        execv(argumente[0], argumente.data());
        _exit(127);
    }
    double ms = -1;
    for (XEvent ereignis; ms < 0;) {
        XNextEvent(anzeige, &ereignis);
        if (ereignis.type == MapNotify && !ereignis.xmap.override_redirect)
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - beginn).count();
    }
    kill(kind, SIGTERM);
    waitpid(kind, nullptr, 0);
    usleep(100000);
    return ms;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        return 2;
    Display* anzeige = XOpenDisplay(nullptr);
    if (!anzeige)
        return 2;
    XSelectInput(anzeige, DefaultRootWindow(anzeige), SubstructureNotifyMask);
    const int runden = std::atoi(argv[1]);
    std::vector<std::vector<char*>> programme(1);
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--")
            programme.emplace_back();
        else
            programme.back().push_back(argv[i]);
    }
    std::vector<std::vector<double>> zeiten(programme.size());
    for (int runde = 0; runde < runden; ++runde)
        for (std::size_t p = 0; p < programme.size(); ++p)
            zeiten[p].push_back(Bis_Abgebildet(anzeige, programme[p]));
    for (std::size_t p = 0; p < programme.size(); ++p) {
        std::sort(zeiten[p].begin(), zeiten[p].end());
        std::printf("%-40s Median %.1f ms\n", programme[p][0], zeiten[p][zeiten[p].size() / 2]);
    }
    XCloseDisplay(anzeige);
    return 0;
}
