#pragma once

namespace nuvelo {

// Clears the upper halves of the processor's wide vector registers (vzeroupper), where the processor
// has them (AVX, asked at run time). Qt's painting leaves them in use; the program's own arithmetic
// that follows, compiled for SSE, then runs several times slower until they are cleared. Called by the
// window before it computes. Does nothing elsewhere.
void ClearUpperVectorHalves();

}  // namespace nuvelo
