#pragma once

// Forward-mode automatic differentiation: a value with its derivatives in N
// independent variables. The elementary functions are the engine's portable
// ones (additions, multiplications and divisions in a fixed order), so a
// result has the same bits on every machine.

#include <array>
#include <cmath>

#include "portable_math.h"

namespace ptquery::curves {

// e^x, also where the engine's exponential leaves its domain: below -700 the
// result is below the smallest normal double and taken as 0.
inline double expPortable(double x)
{
    return x < -700.0 ? 0.0 : detail::exponential(x);
}
inline double logPortable(double x)
{
    return detail::logarithm(x);
}
// x^e for x > 0.
inline double powPortable(double x, double e)
{
    return expPortable(e * logPortable(x));
}

template <int N> struct Dual {
    double v = 0;
    std::array<double, N> d{};

    Dual() = default;
    Dual(double value) : v(value) {} // NOLINT: constants mix freely with duals
    static Dual variable(double value, int index)
    {
        Dual x(value);
        x.d[static_cast<std::size_t>(index)] = 1.0;
        return x;
    }
};

inline double valueOf(double x)
{
    return x;
}
template <int N> double valueOf(const Dual<N> &x)
{
    return x.v;
}

template <int N> Dual<N> operator-(const Dual<N> &a)
{
    Dual<N> r;
    r.v = -a.v;
    for (int i = 0; i < N; ++i)
        r.d[i] = -a.d[i];
    return r;
}
template <int N> Dual<N> operator+(const Dual<N> &a, const Dual<N> &b)
{
    Dual<N> r;
    r.v = a.v + b.v;
    for (int i = 0; i < N; ++i)
        r.d[i] = a.d[i] + b.d[i];
    return r;
}
template <int N> Dual<N> operator-(const Dual<N> &a, const Dual<N> &b)
{
    Dual<N> r;
    r.v = a.v - b.v;
    for (int i = 0; i < N; ++i)
        r.d[i] = a.d[i] - b.d[i];
    return r;
}
template <int N> Dual<N> operator*(const Dual<N> &a, const Dual<N> &b)
{
    Dual<N> r;
    r.v = a.v * b.v;
    for (int i = 0; i < N; ++i)
        r.d[i] = a.d[i] * b.v + a.v * b.d[i];
    return r;
}
template <int N> Dual<N> operator/(const Dual<N> &a, const Dual<N> &b)
{
    Dual<N> r;
    r.v = a.v / b.v;
    for (int i = 0; i < N; ++i)
        r.d[i] = (a.d[i] - r.v * b.d[i]) / b.v;
    return r;
}
template <int N> Dual<N> operator+(const Dual<N> &a, double b)
{
    Dual<N> r = a;
    r.v = a.v + b;
    return r;
}
template <int N> Dual<N> operator+(double a, const Dual<N> &b)
{
    return b + a;
}
template <int N> Dual<N> operator-(const Dual<N> &a, double b)
{
    Dual<N> r = a;
    r.v = a.v - b;
    return r;
}
template <int N> Dual<N> operator-(double a, const Dual<N> &b)
{
    Dual<N> r;
    r.v = a - b.v;
    for (int i = 0; i < N; ++i)
        r.d[i] = -b.d[i];
    return r;
}
template <int N> Dual<N> operator*(const Dual<N> &a, double b)
{
    Dual<N> r;
    r.v = a.v * b;
    for (int i = 0; i < N; ++i)
        r.d[i] = a.d[i] * b;
    return r;
}
template <int N> Dual<N> operator*(double a, const Dual<N> &b)
{
    return b * a;
}
template <int N> Dual<N> operator/(const Dual<N> &a, double b)
{
    Dual<N> r;
    r.v = a.v / b;
    for (int i = 0; i < N; ++i)
        r.d[i] = a.d[i] / b;
    return r;
}
template <int N> Dual<N> operator/(double a, const Dual<N> &b)
{
    Dual<N> r;
    r.v = a / b.v;
    for (int i = 0; i < N; ++i)
        r.d[i] = -r.v * b.d[i] / b.v;
    return r;
}
template <int N> Dual<N> &operator+=(Dual<N> &a, const Dual<N> &b)
{
    return a = a + b;
}
template <int N> Dual<N> &operator-=(Dual<N> &a, const Dual<N> &b)
{
    return a = a - b;
}
template <int N> Dual<N> &operator+=(Dual<N> &a, double b)
{
    return a = a + b;
}

inline double expOf(double x)
{
    return expPortable(x);
}
inline double logOf(double x)
{
    return logPortable(x);
}
template <int N> Dual<N> expOf(const Dual<N> &a)
{
    Dual<N> r;
    r.v = expPortable(a.v);
    for (int i = 0; i < N; ++i)
        r.d[i] = r.v * a.d[i];
    return r;
}
template <int N> Dual<N> logOf(const Dual<N> &a)
{
    Dual<N> r;
    r.v = logPortable(a.v);
    for (int i = 0; i < N; ++i)
        r.d[i] = a.d[i] / a.v;
    return r;
}

// x^k for a whole k >= 0, by multiplications.
template <class S> S powWhole(const S &x, int k)
{
    S r(1.0);
    for (int i = 0; i < k; ++i)
        r = r * x;
    return r;
}

} // namespace ptquery::curves
