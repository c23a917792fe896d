#include "overlay/Spring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr qreal SettledWithin = 0.001;
}

qreal Spring::progress(qreal seconds) const
{
    if (seconds <= 0)
        return 0;
    const qreal omega = 2 * std::numbers::pi / std::max(response, 1e-3);
    const qreal zeta = std::max(damping, 0.0);
    if (zeta < 1) {
        const qreal decay = zeta * omega;
        const qreal damped = omega * std::sqrt(1 - zeta * zeta);
        return 1 - std::exp(-decay * seconds) *
                       (std::cos(damped * seconds) + decay / damped * std::sin(damped * seconds));
    }
    // Critically damped (and anything stiffer treated alike): no overshoot.
    return 1 - std::exp(-omega * seconds) * (1 + omega * seconds);
}

qreal Spring::settleSeconds() const
{
    const qreal omega = 2 * std::numbers::pi / std::max(response, 1e-3);
    const qreal decay = std::min(std::max(damping, 0.05), 1.0) * omega;
    // The envelope (with the critically damped polynomial factor) falls below the threshold.
    return (std::log(1 / SettledWithin) + 2) / decay;
}
