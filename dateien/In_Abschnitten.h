#pragma once

// Work cut into numbered sections (Abschnitte), each made on one of several
// threads and taken in their order on the caller's thread, as a register is
// read section by section and written or gathered in its order. Only a few
// sections are made ahead of the one taken: memory stays flat however many
// there are.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace in_abschnitten {

template <class Ergebnis> class Folge {
public:
    Folge(std::size_t anzahl, std::size_t voraus) : ergebnisse_(anzahl), voraus_(voraus) {}

    // The number of the next section to make; nothing once all are taken or
    // the work is stopped.
    std::optional<std::size_t> Naechster()
    {
        std::unique_lock sperre(mutex_);
        geaendert_.wait(sperre, [this] {
            return gestoppt_ || naechster_ >= ergebnisse_.size() || naechster_ < genommen_ + voraus_;
        });
        if (gestoppt_ || naechster_ >= ergebnisse_.size())
            return std::nullopt;
        return naechster_++;
    }

    void Fertig(std::size_t nummer, Ergebnis ergebnis)
    {
        {
            const std::lock_guard sperre(mutex_);
            ergebnisse_[nummer] = std::move(ergebnis);
        }
        geaendert_.notify_all();
    }

    // The next section's result in order, once it is made.
    Ergebnis Nehmen()
    {
        std::unique_lock sperre(mutex_);
        geaendert_.wait(sperre, [this] { return ergebnisse_[genommen_].has_value(); });
        Ergebnis ergebnis = std::move(*ergebnisse_[genommen_]);
        ergebnisse_[genommen_++].reset();
        sperre.unlock();
        geaendert_.notify_all();
        return ergebnis;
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
    std::vector<std::optional<Ergebnis>> ergebnisse_;
    std::size_t voraus_;
    std::size_t naechster_ = 0;
    std::size_t genommen_ = 0;
    bool gestoppt_ = false;
};

} // namespace in_abschnitten

// Makes parts 0 to `anzahl` - 1 with `machen(nummer)` on `threads` threads
// and gives each to `nehmen(nummer, ergebnis)` on the caller's thread, in order,
// until `nehmen` says false; no part is begun more than `voraus` ahead of
// the one taken. Returns once no thread works any more.
template <class Ergebnis, class Machen, class Nehmen>
void In_Abschnitten(std::size_t anzahl, unsigned threads, std::size_t voraus, Machen&& machen, Nehmen&& nehmen)
{
    in_abschnitten::Folge<Ergebnis> folge(anzahl, std::max<std::size_t>(voraus, 1));
    std::vector<std::jthread> arbeiter;
    arbeiter.reserve(threads);
    for (unsigned i = 0; i < threads; ++i)
        arbeiter.emplace_back([&folge, &machen] {
            while (const std::optional<std::size_t> nummer = folge.Naechster())
                folge.Fertig(*nummer, machen(*nummer));
        });
    // However the taking ends, the threads stop before they are joined.
    struct Stopp {
        in_abschnitten::Folge<Ergebnis>& folge;
        ~Stopp() { folge.Stoppen(); }
    } stopp{folge};
    for (std::size_t nummer = 0; nummer < anzahl; ++nummer)
        if (!nehmen(nummer, folge.Nehmen()))
            break;
}
