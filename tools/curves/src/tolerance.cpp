#include "tolerance.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace ptquery::curves {

namespace {

// The signs the tables use: ±, +, and the en dash or a hyphen for minus.
constexpr std::string_view kPlusMinus = "±";
constexpr std::string_view kEnDash = "–";

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool done() const { return at_ >= text_.size(); }
    void skipSpaces()
    {
        while (!done() && text_[at_] == ' ')
            ++at_;
    }
    bool take(std::string_view what)
    {
        if (text_.substr(at_, what.size()) != what)
            return false;
        at_ += what.size();
        return true;
    }
    // A plain decimal: digits, and a point with digits after it.
    std::optional<double> number()
    {
        std::size_t end = at_;
        while (end < text_.size() && text_[end] >= '0' && text_[end] <= '9')
            ++end;
        if (end == at_)
            return std::nullopt;
        if (end < text_.size() && text_[end] == '.') {
            const std::size_t point = ++end;
            while (end < text_.size() && text_[end] >= '0' && text_[end] <= '9')
                ++end;
            if (end == point)
                return std::nullopt;
        }
        double value = 0;
        std::from_chars(text_.data() + at_, text_.data() + end, value);
        at_ = end;
        return value;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

std::optional<std::vector<ComponentTolerance>> parseTolerances(const std::string &text,
                                                               std::string &why)
{
    Reader r(text);
    r.skipSpaces();
    if (!r.take("(")) {
        why = "it does not open with '('";
        return std::nullopt;
    }
    std::vector<ComponentTolerance> out;
    while (true) {
        r.skipSpaces();
        ComponentTolerance item;
        if (r.take(kPlusMinus)) {
            const auto x = r.number();
            if (!x) {
                why = "item " + std::to_string(out.size() + 1) + " has no plain number after ±";
                return std::nullopt;
            }
            item = {*x, *x};
        } else if (r.take("+")) {
            const auto plus = r.number();
            r.skipSpaces();
            const bool comma = r.take(",");
            r.skipSpaces();
            const bool minusSign = r.take(kEnDash) || r.take("-");
            const auto minus = minusSign ? r.number() : std::nullopt;
            if (!plus || !minus || (!comma && !minusSign)) {
                why = "item " + std::to_string(out.size() + 1) +
                      " is not '+x' with its '–y' (one component's bounds)";
                return std::nullopt;
            }
            item = {*minus, *plus};
        } else {
            why = "item " + std::to_string(out.size() + 1) + " does not start with ± or +";
            return std::nullopt;
        }
        out.push_back(item);
        r.skipSpaces();
        if (r.take("/"))
            continue;
        if (r.take(")"))
            break;
        why = "item " + std::to_string(out.size()) + " is not followed by '/' or ')'";
        return std::nullopt;
    }
    r.skipSpaces();
    if (!r.done()) {
        why = "text after ')'";
        return std::nullopt;
    }
    return out;
}

std::vector<std::vector<double>>
toleranceVertices(const std::vector<double> &nominal,
                  const std::vector<ComponentTolerance> &tolerances)
{
    const std::size_t n = nominal.size();
    std::vector<double> low(n);
    std::vector<double> high(n);
    for (std::size_t i = 0; i < n; ++i) {
        low[i] = std::fmax(0.0, nominal[i] - tolerances[i].minus / 100.0);
        high[i] = std::fmin(1.0, nominal[i] + tolerances[i].plus / 100.0);
    }
    std::vector<std::vector<double>> out;
    // A share this close to its bound is at it: the fractions are given to
    // a few decimals.
    constexpr double kSlack = 1e-12;
    for (std::size_t free = 0; free < n; ++free) {
        const std::size_t others = n - 1;
        for (std::size_t mask = 0; mask < (std::size_t{1} << others); ++mask) {
            std::vector<double> w(n);
            double sum = 0;
            std::size_t bit = 0;
            for (std::size_t i = 0; i < n; ++i) {
                if (i == free)
                    continue;
                w[i] = (mask >> bit++) & 1 ? high[i] : low[i];
                sum += w[i];
            }
            w[free] = 1.0 - sum;
            if (!(w[free] >= low[free] - kSlack && w[free] <= high[free] + kSlack))
                continue;
            bool seen = false;
            for (const std::vector<double> &v : out) {
                bool same = true;
                for (std::size_t i = 0; i < n; ++i)
                    same = same && std::fabs(v[i] - w[i]) <= 1e-9;
                seen = seen || same;
            }
            bool positive = true;
            for (double wi : w)
                positive = positive && wi > 0;
            if (!seen && positive)
                out.push_back(w);
        }
    }
    return out;
}

} // namespace ptquery::curves
