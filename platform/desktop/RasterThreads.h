#pragma once
// Mesa's software rasteriser (llvmpipe) draws each frame on threads of its own, one for each
// processor the game may run on, while the game's main thread gets the next frame ready. On a
// machine with few processors the two kinds then take turns on the same processors, and a main
// thread that waits for its turn leaves the raster threads nothing to draw next: frames come in
// uneven pairs, one long and one short.

namespace engine {

/// How far below the caller's priority the raster threads are put (steps of nice). Measured at
/// 960 x 640 on two processors (level 1's drive, 21 interleaved pairs against four raster threads
/// level with the main one): the 95th-percentile frame about 3 ms shorter, the average the same.
inline constexpr int kRasterThreadsBehind = 10;

/// Puts every software raster thread of this process (named "llvmpipe-N") kRasterThreadsBehind
/// steps of nice below the calling thread, or as low as nice goes; the game's main thread and
/// its sound then come first whenever they have work. Lowering a priority needs no rights.
/// Returns how many threads were moved: with a hardware driver, none.
int putRasterThreadsBehind();

}  // namespace engine
