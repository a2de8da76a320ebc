#pragma once

namespace Tarn::Gameplay {

// Where a unit that dies by the grey fade-out is reported, with its side. The game points it at
// its match rules; without a handler nothing is reported.
class GrayDeathReporter {
public:
    using Handler = void (*)(bool enemy);

    static void Set(Handler handler) { _handler = handler; }
    static Handler Get() { return _handler; }
    static void Report(bool enemy) {
        if (_handler) _handler(enemy);
    }

private:
    static inline Handler _handler = nullptr;
};

}  // namespace Tarn::Gameplay
