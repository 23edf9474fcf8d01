// The named ease actions: EaseSineIn::create(move), EaseIn::create(move, 3),
// EaseElasticOut::create(scale) or EaseElasticOut::create(scale, 0.45f).
//
// Each name is an ActionEase fixed to one curve. The power curves (EaseIn,
// EaseOut, EaseInOut) need their rate; the elastic ones take an optional
// period (0.3 by default); the others take nothing.
#pragma once

#include "reef/action/ActionEase.h"

namespace reef {

template <EaseKind Kind>
class Ease final : public ActionEase {
public:
    static constexpr bool kNeedsParameter =
        Kind == EaseKind::PowerIn || Kind == EaseKind::PowerOut || Kind == EaseKind::PowerInOut;

    /// Eases `action`; null (with a log line) when it is missing.
    static Ease* create(ActionInterval* action) requires(!kNeedsParameter) {
        return make(action, 0);
    }
    /// Eases `action` with a rate (power curves) or a period (elastic curves).
    static Ease* create(ActionInterval* action,
                        float parameter) requires(easing::usesParameter(Kind)) {
        return make(action, parameter);
    }

    Ease* clone() const override { return make(inner_->clone(), parameter_); }
    /// The mirrored wrapper (EaseSineIn gives EaseSineOut) over the reversed action.
    ActionEase* reverse() const override {
        ActionInterval* back = reversedInner();
        return back ? Ease<easing::reversed(Kind)>::make(back, parameter_) : nullptr;
    }

private:
    template <EaseKind>
    friend class Ease;

    static Ease* make(ActionInterval* action, float parameter) {
        return createAutoreleased<Ease>(action, Kind, parameter);
    }
};

using EaseIn = Ease<EaseKind::PowerIn>;
using EaseOut = Ease<EaseKind::PowerOut>;
using EaseInOut = Ease<EaseKind::PowerInOut>;
using EaseSineIn = Ease<EaseKind::SineIn>;
using EaseSineOut = Ease<EaseKind::SineOut>;
using EaseSineInOut = Ease<EaseKind::SineInOut>;
using EaseCubicIn = Ease<EaseKind::CubicIn>;
using EaseCubicOut = Ease<EaseKind::CubicOut>;
using EaseCubicInOut = Ease<EaseKind::CubicInOut>;
using EaseExponentialIn = Ease<EaseKind::ExponentialIn>;
using EaseExponentialOut = Ease<EaseKind::ExponentialOut>;
using EaseExponentialInOut = Ease<EaseKind::ExponentialInOut>;
using EaseBackIn = Ease<EaseKind::BackIn>;
using EaseBackOut = Ease<EaseKind::BackOut>;
using EaseBackInOut = Ease<EaseKind::BackInOut>;
using EaseElasticIn = Ease<EaseKind::ElasticIn>;
using EaseElasticOut = Ease<EaseKind::ElasticOut>;
using EaseElasticInOut = Ease<EaseKind::ElasticInOut>;
using EaseBounceIn = Ease<EaseKind::BounceIn>;
using EaseBounceOut = Ease<EaseKind::BounceOut>;
using EaseBounceInOut = Ease<EaseKind::BounceInOut>;

}  // namespace reef
