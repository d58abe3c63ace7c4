#pragma once

// Work cut into numbered sections (Abschnitte): given out one after another,
// each made on one of several threads, and taken in their order on the
// caller's thread, as a register is read section by section and written or
// gathered in its order. Sections begun and not yet taken hold a bounded
// number of bytes, and are no more than one per thread and one waiting:
// memory stays flat however many sections there are, however small, and
// however many threads make them.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace in_abschnitten {

template <class Ergebnis> class Folge {
public:
    Folge(std::uint64_t voraus, std::size_t hoechstens) : voraus_(voraus), hoechstens_(hoechstens) {}

    // Waits until a section may begin: while the sections begun and not
    // taken hold fewer than `voraus` bytes and are fewer than `hoechstens`,
    // or none at all. False where the work is stopped or all sections have
    // been given out.
    bool Warten()
    {
        std::unique_lock sperre(mutex_);
        geaendert_.wait(sperre, [this] {
            return gestoppt_ || alle_ || unterwegs_ == 0 || (unterwegs_ < voraus_ && ergebnisse_.size() < hoechstens_);
        });
        return !gestoppt_ && !alle_;
    }

    // A section given out, of `bytes` bytes: its number.
    std::size_t Begonnen(std::uint64_t bytes)
    {
        const std::lock_guard sperre(mutex_);
        unterwegs_ += bytes;
        ergebnisse_.emplace_back(bytes, std::nullopt);
        return genommen_ + ergebnisse_.size() - 1;
    }

    // No sections are left to give out.
    void Alle()
    {
        {
            const std::lock_guard sperre(mutex_);
            alle_ = true;
        }
        geaendert_.notify_all();
    }

    void Fertig(std::size_t nummer, Ergebnis ergebnis)
    {
        {
            const std::lock_guard sperre(mutex_);
            ergebnisse_[nummer - genommen_].second = std::move(ergebnis);
        }
        geaendert_.notify_all();
    }

    // The next section's result in order, once it is made; nothing once all
    // are taken.
    std::optional<Ergebnis> Nehmen()
    {
        std::unique_lock sperre(mutex_);
        geaendert_.wait(sperre, [this] {
            return (!ergebnisse_.empty() && ergebnisse_.front().second.has_value()) || (alle_ && ergebnisse_.empty());
        });
        if (ergebnisse_.empty())
            return std::nullopt;
        auto [bytes, ergebnis] = std::move(ergebnisse_.front());
        ergebnisse_.pop_front();
        ++genommen_;
        unterwegs_ -= bytes;
        sperre.unlock();
        geaendert_.notify_all();
        return std::move(ergebnis);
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
    // The sections begun and not taken, from the next to be taken on: their
    // bytes and, once made, their results.
    std::deque<std::pair<std::uint64_t, std::optional<Ergebnis>>> ergebnisse_;
    std::uint64_t voraus_;
    std::size_t hoechstens_;
    std::uint64_t unterwegs_ = 0;
    std::size_t genommen_ = 0;
    bool alle_ = false;
    bool gestoppt_ = false;
};

} // namespace in_abschnitten

// Gives out sections with `geben()` (an optional section with its bytes in
// `groesse`; nothing at the end), one at a time and in order, makes each on one of
// `threads` threads with `machen(nummer, abschnitt)`, and gives each result
// to `nehmen(nummer, ergebnis)` on the caller's thread, in order, until
// `nehmen` says false. No section is given out while those begun and not
// taken hold `voraus` bytes, or are one more than there are threads. With
// one thread, all of it happens on the caller's. Returns once no thread
// works any more.
template <class Ergebnis, class Geben, class Machen, class Nehmen>
void In_Abschnitten(unsigned threads, std::uint64_t voraus, Geben&& geben, Machen&& machen, Nehmen&& nehmen)
{
    if (threads <= 1) {
        for (std::size_t nummer = 0;; ++nummer) {
            auto abschnitt = geben();
            if (!abschnitt || !nehmen(nummer, machen(nummer, std::move(*abschnitt))))
                return;
        }
    }
    in_abschnitten::Folge<Ergebnis> folge(voraus, threads + 1);
    std::mutex gebend; // sections are given out in their order
    std::vector<std::jthread> arbeiter;
    arbeiter.reserve(threads);
    for (unsigned i = 0; i < threads; ++i)
        arbeiter.emplace_back([&] {
            for (;;) {
                std::unique_lock sperre(gebend);
                if (!folge.Warten())
                    return;
                auto abschnitt = geben();
                if (!abschnitt) {
                    folge.Alle();
                    return;
                }
                const std::size_t nummer = folge.Begonnen(abschnitt->groesse);
                sperre.unlock();
                folge.Fertig(nummer, machen(nummer, std::move(*abschnitt)));
            }
        });
    // However the taking ends, the threads stop before they are joined.
    struct Stopp {
        in_abschnitten::Folge<Ergebnis>& folge;
        ~Stopp() { folge.Stoppen(); }
    } stopp{folge};
    for (std::size_t nummer = 0;; ++nummer) {
        std::optional<Ergebnis> ergebnis = folge.Nehmen();
        if (!ergebnis || !nehmen(nummer, std::move(*ergebnis)))
            return;
    }
}
