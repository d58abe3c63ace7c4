#pragma once

// How a register table keeps its rows. Elements made without a value are
// left as they come: a block of text that grows by a row and then writes it
// pays once for those bytes, not twice. Large blocks begin on a boundary of
// 2 MiB, so that a platform can back them by large pages from their first
// byte (Registertabelle::Platz_Machen).

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

template <class T> class Tabellenspeicher {
public:
    using value_type = T;
    static constexpr std::size_t Grosser_Block = std::size_t{2} << 20;

    Tabellenspeicher() = default;
    template <class U> explicit Tabellenspeicher(const Tabellenspeicher<U>& /*anderer*/) noexcept {}

    T* allocate(std::size_t n)
    {
        if (n * sizeof(T) < Grosser_Block)
            return std::allocator<T>().allocate(n);
        return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{Grosser_Block}));
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if (n * sizeof(T) < Grosser_Block)
            std::allocator<T>().deallocate(p, n);
        else
            ::operator delete (p, std::align_val_t{Grosser_Block});
    }

    template <class U> void construct(U* stelle) noexcept { ::new (static_cast<void*>(stelle)) U; }
    template <class U, class... A> void construct(U* stelle, A&&... argumente)
    {
        ::new (static_cast<void*>(stelle)) U(std::forward<A>(argumente)...);
    }

    friend bool operator==(const Tabellenspeicher& /*a*/, const Tabellenspeicher& /*b*/) noexcept { return true; }
};
