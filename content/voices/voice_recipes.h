// What each of the cat's voices is made of: the shape of every call, every variant a little
// longer or shorter, higher or lower, earlier or later at its peak than the first.
#pragma once

#include "content/voices/call.h"
#include "content/voices/hiss.h"
#include "content/voices/purr.h"

namespace fellnest::voices {

// `variant` counts from 1.
CallShape meow_shape(int variant);
CallShape mew_shape(int variant);           // a kitten's: higher, shorter, a smaller throat
CallShape meow_demand_shape(int variant);   // louder, longer, higher, pressed
CallShape meow_question_shape(int variant); // turns up at the end
CallShape meow_soft_shape(int variant);     // short, low, breathy
CallShape meow_sleepy_shape(int variant);   // low, breathy, the jaw opening late as in a yawn
CallShape mrrp_shape(int variant);          // the rolled greeting trill
CallShape chirp_shape(int variant);         // short, quick and rising, lightly rolled
CallShape mrrh_shape(int variant);          // a low, content, breathy roll
CallShape growl_shape(int variant);         // low, rough and long
HissShape hiss_shape(int variant);
PurrShape purr_shape();

}  // namespace fellnest::voices
