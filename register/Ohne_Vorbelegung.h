#pragma once

// An allocator whose elements, made without a value, are left as they come:
// a vector of bytes that grows by a row and then writes it pays once for
// those bytes, not twice.

#include <memory>
#include <new>

template <class T> class Ohne_Vorbelegung : public std::allocator<T> {
public:
    template <class U> struct rebind {
        using other = Ohne_Vorbelegung<U>;
    };

    Ohne_Vorbelegung() = default;
    template <class U> explicit Ohne_Vorbelegung(const Ohne_Vorbelegung<U>& /*anderer*/) noexcept {}

    template <class U> void construct(U* stelle) noexcept { ::new (static_cast<void*>(stelle)) U; }
    template <class U, class... A> void construct(U* stelle, A&&... argumente)
    {
        std::allocator_traits<std::allocator<T>>::construct(*this, stelle, std::forward<A>(argumente)...);
    }
};
