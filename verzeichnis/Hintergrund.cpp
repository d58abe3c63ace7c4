#include "verzeichnis/Hintergrund.h"

namespace {

constexpr int Warten_ms = 1500;

} // namespace

Hintergrund::Hintergrund() : pool_(new QThreadPool)
{
    // A load and a save at the same time, and a load given up while its
    // successor starts.
    pool_->setMaxThreadCount(3);
}

Hintergrund::~Hintergrund()
{
    if (pool_->waitForDone(Warten_ms))
        delete pool_;
    // else: deleting the pool would wait without end; it ends with the process.
}
