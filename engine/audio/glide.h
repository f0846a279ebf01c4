// A value that moves linearly to a target over a given time, advanced by the frame time. Mixer
// parameters (bus volume, low-pass cutoff, reverb wet level) glide this way so a mood change or
// a fade never jumps.
#pragma once

namespace fellnest {

class Glide {
public:
    explicit Glide(double value = 0.0) : _value(value), _target(value) {}

    double value() const { return _value; }
    double target() const { return _target; }
    bool running() const { return _remaining > 0.0; }

    // Jumps to the value and stops any running glide.
    void set(double value) {
        _value = _target = value;
        _remaining = 0.0;
    }
    // Starts from the current value; a new glide replaces a running one. A time of 0 or less
    // jumps at once.
    void glide_to(double target, double seconds);
    // Stops where the value is now.
    void stop() {
        _target = _value;
        _remaining = 0.0;
    }
    // Returns whether the value changed.
    bool advance(double dt);

private:
    double _value;
    double _target;
    double _remaining = 0.0;  // seconds until the target is reached
};

}  // namespace fellnest
