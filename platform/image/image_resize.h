#pragma once
// ImageResize: bilinear scaling of an Image, its rows shared out over worker threads.
// Depends on image.h and std::thread; the photo path scales the framed area with it.

#include "platform/image/image.h"

namespace plat {

class ImageResize {
 public:
  // Scales source to width x height, keeping its pixel format.
  //
  // Mapping: pixel centres line up, so output pixel x samples the source at
  // (x + 0.5) * source.Width() / width - 0.5 (the same for rows), clamped to the source's
  // edge pixels; the four neighbours are blended per channel in float and rounded to the
  // nearest byte. Every output pixel depends only on the source, so the result is the same
  // whatever the thread count.
  //
  // Threads: threadCount 0 means one per processor core; the output rows are cut into one
  // contiguous band per thread (never more bands than rows) and the call returns once every
  // band is done. A thread that cannot be started has its band done on the calling thread.
  //
  // An empty source or a target size that is not a valid Image size gives an empty image
  // and a log line.
  static Image Bilinear(const Image& source, int width, int height, unsigned threadCount = 0);
};

}  // namespace plat
