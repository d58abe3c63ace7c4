#pragma once

// Threads of the register window's own for loading and saving: Qt paints
// with the global pool, which a long read must never hold. A job still
// running when the window goes is stopped and waited for a short while;
// one that hangs (a file system that does not answer) is left to end with
// the process rather than keep the window from closing.

#include <QThreadPool>

class Hintergrund {
public:
    Hintergrund();
    ~Hintergrund();
    Hintergrund(const Hintergrund&) = delete;
    Hintergrund& operator=(const Hintergrund&) = delete;

    QThreadPool* Pool() { return pool_; }

private:
    QThreadPool* pool_;
};
