// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "filesizelimit.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    // Without this the first write past the limit kills the process.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The whole previous limit is kept, soft and hard, so that the destructor can put back both
    // values.
    getrlimit(RLIMIT_FSIZE, &m_previous);
    rlimit limit = m_previous;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    // Only the soft limit is lowered; the hard limit stays as it was, which lets the destructor
    // raise the soft limit again.
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_previous);
    // The handler comes back only after the limit is lifted, so no write in between can hit the
    // default SIGXFSZ action, which ends the process.
    std::signal(SIGXFSZ, m_previousHandler);
}

bool runKilledAtFileSize(qint64 bytes, const std::function<void()>& function)
{
    const pid_t child = fork();
    if (child == 0) {
        // In the child, the default action is restored, so the first write past the limit kills
        // it; `_exit` skips the at-exit work of the copied parent.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit {};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
        function();
        _exit(0);
    }
    int status = 0;
    // A failed fork or wait counts as not killed.
    if (child < 0 || waitpid(child, &status, 0) != child)
        return false;
    // A function that returns normally leads to exit status 0, which gives false.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}
