// Work in a child process, its answer sent back through a pipe.
#include "support/ChildRun.h"

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;

void Answer(int out, const std::string& text) {
    // write may accept only part of the text, so the loop goes on from what was taken; an error
    // ends it and the parent gets a shortened answer.
    for (size_t written = 0; written < text.size();) {
        ssize_t n = write(out, text.data() + written, text.size() - written);
        if (n <= 0) return;
        written += static_cast<size_t>(n);
    }
}

} // namespace

std::string RunInChild(const std::function<std::string()>& work, bool asOrdinaryUser, unsigned seconds) {
    int channel[2];
    if (pipe(channel) != 0) return ChildFailed;
    // Empties the stdio buffers first, or the child would inherit pending output and could print
    // it a second time.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) return ChildFailed;
    if (child == 0) {
        close(channel[0]);
        // The default action of the alarm ends the child where it hangs.
        std::signal(SIGALRM, SIG_DFL);
        alarm(seconds);
        // The group changes first, because after setuid the process no longer has the right to
        // change it.
        if (asOrdinaryUser && geteuid() == 0 && (setgid(Nobody) != 0 || setuid(Nobody) != 0))
            Answer(channel[1], ChildNoOrdinaryUser);
        else
            Answer(channel[1], work());
        _exit(0);
    }
    // While the parent held this end open, its read below would never see the end of the data.
    close(channel[1]);
    std::string text;
    char bytes[4096];
    // Reads to the end before waiting: a child whose answer overfills the pipe blocks until
    // someone reads.
    for (ssize_t n; (n = read(channel[0], bytes, sizeof bytes)) > 0;)
        text.append(bytes, static_cast<size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return ChildHung;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return ChildFailed;
    return text;
}
