#pragma once
// ImageResize: bilinear scaling of an Image, its rows shared out over worker threads.
// Depends on image.h, the row kernels of resize_kernels.h and std::thread; the photo path
// scales the framed area with it.

#include "platform/image/image.h"
#include "platform/image/resize_kernels.h"

namespace plat {

class ImageResize {
 public:
  // Scales source to width x height, keeping its pixel format.
  //
  // Mapping: pixel centres line up, so output pixel x samples the source at
  // (x + 0.5) * source.Width() / width - 0.5 (the same for rows), clamped to the source's
  // edge pixels; the four neighbours are blended per channel in fixed point (weights in
  // 1/256, see resize_kernels.h) and rounded to the nearest byte. Every output pixel depends
  // only on the source, so the result is the same whatever the thread count and kernel path.
  //
  // Threads: threadCount 0 means one per processor core; the output rows are cut into one
  // contiguous band per thread (never more bands than rows) and the call returns once every
  // band is done. A thread that cannot be started has its band done on the calling thread;
  // with one band the calling thread does it all and no thread is started.
  //
  // An empty source or a target size that is not a valid Image size gives an empty image
  // and a log line.
  // path: which row kernels run (the widest this CPU has unless told).
  static Image Bilinear(const Image& source, int width, int height, unsigned threadCount = 0,
                        resize::ResizePath path = resize::ResizePath::Best);
  // The same into an existing target of the source's pixel format, at the target's size, so
  // that a caller scaling again and again keeps one buffer. False (and a log line, target
  // untouched) for an empty source, an empty target or one of another format.
  static bool BilinearInto(const Image& source, Image& target, unsigned threadCount = 0,
                           resize::ResizePath path = resize::ResizePath::Best);
};

}  // namespace plat
