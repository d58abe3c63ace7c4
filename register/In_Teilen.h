#pragma once

// Work cut into numbered parts, made on several threads and taken in their
// order on the caller's thread, as it reads a register in parts and writes
// or gathers them in the register's order. Only a few parts are made ahead
// of the one taken: memory stays flat however many parts there are.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace in_teilen {

template <class Teil> class Folge {
public:
    Folge(std::size_t anzahl, std::size_t voraus) : teile_(anzahl), voraus_(voraus) {}

    // The number of the next part to make; nothing once all are taken or the
    // work is stopped.
    std::optional<std::size_t> Naechster()
    {
        std::unique_lock sperre(mutex_);
        geaendert_.wait(
            sperre, [this] { return gestoppt_ || naechster_ >= teile_.size() || naechster_ < genommen_ + voraus_; });
        if (gestoppt_ || naechster_ >= teile_.size())
            return std::nullopt;
        return naechster_++;
    }

    void Fertig(std::size_t nummer, Teil teil)
    {
        {
            const std::lock_guard sperre(mutex_);
            teile_[nummer] = std::move(teil);
        }
        geaendert_.notify_all();
    }

    // The next part in order, once it is made.
    Teil Nehmen()
    {
        std::unique_lock sperre(mutex_);
        geaendert_.wait(sperre, [this] { return teile_[genommen_].has_value(); });
        Teil teil = std::move(*teile_[genommen_]);
        teile_[genommen_++].reset();
        sperre.unlock();
        geaendert_.notify_all();
        return teil;
    }

    void Stoppen()
    {
        {
            const std::lock_guard sperre(mutex_);
            gestoppt_ = true;
        }
        geaendert_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable geaendert_;
    std::vector<std::optional<Teil>> teile_;
    std::size_t voraus_;
    std::size_t naechster_ = 0;
    std::size_t genommen_ = 0;
    bool gestoppt_ = false;
};

} // namespace in_teilen

// Makes parts 0 to `anzahl` - 1 with `machen(nummer)` on `threads` threads
// and gives each to `nehmen(nummer, teil)` on the caller's thread, in order,
// until `nehmen` says false. Returns once no thread works any more.
template <class Teil, class Machen, class Nehmen>
void In_Teilen(std::size_t anzahl, unsigned threads, Machen&& machen, Nehmen&& nehmen)
{
    in_teilen::Folge<Teil> folge(anzahl, 2 * std::size_t{threads});
    std::vector<std::jthread> arbeiter;
    arbeiter.reserve(threads);
    for (unsigned i = 0; i < threads; ++i)
        arbeiter.emplace_back([&folge, &machen] {
            while (const std::optional<std::size_t> nummer = folge.Naechster())
                folge.Fertig(*nummer, machen(*nummer));
        });
    // However the taking ends, the threads stop before they are joined.
    struct Stopp {
        in_teilen::Folge<Teil>& folge;
        ~Stopp() { folge.Stoppen(); }
    } stopp{folge};
    for (std::size_t nummer = 0; nummer < anzahl; ++nummer)
        if (!nehmen(nummer, folge.Nehmen()))
            break;
}
