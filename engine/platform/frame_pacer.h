// Frame timing for the main loop: the time between frames, and how long to sleep so that the
// frame rate stays at a cap. Pure arithmetic over the times it is given, so it is tested without
// a clock.
#pragma once

namespace fellnest {

class FramePacer {
public:
    // fps 0 (or less) means no cap.
    explicit FramePacer(int fps_cap = 0) { set_fps_cap(fps_cap); }

    void set_fps_cap(int fps);
    int fps_cap() const { return _fps_cap; }

    // Marks the start of a frame at `now` and returns the seconds since the previous start:
    // 0 for the first frame and after reset(), never negative.
    double begin_frame(double now);
    // Seconds to sleep from `now` until the next frame is due; 0 when uncapped or late.
    double wait_time(double now) const;
    // Forgets the previous frame, e.g. after the app comes back from the background.
    void reset() { _started = false; }

private:
    int _fps_cap = 0;
    bool _started = false;
    double _last_start = 0.0;
    double _next_due = 0.0;
};

}  // namespace fellnest
