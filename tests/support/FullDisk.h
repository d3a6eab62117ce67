// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// While a FullDisk lives, no file the process writes can grow: every write fails at the system,
// as it does on a full disk. The process's file size limit is set to 0 (the write then fails with
// EFBIG rather than ENOSPC), which needs no privileges and no small file system of its own.
#include <cerrno>
#include <csignal>
#include <sys/resource.h>

class FullDisk {
public:
    FullDisk()
    {
        getrlimit(RLIMIT_FSIZE, &m_limit);
        // A write beyond the limit also raises SIGXFSZ, which would end the process.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, m_limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_signal);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    // The error number a write fails with.
    static constexpr int kError = EFBIG;

private:
    rlimit m_limit{};
    void (*m_signal)(int) = nullptr;
};
