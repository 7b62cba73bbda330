// The perspective warp without OpenCV: every output pixel sampled bilinearly through the homography.
import { checkedWarpSize, type Corners } from "./corners";
import { pageToPhotoHomography } from "./homography";
import { emptyPixels, type Pixels } from "./pixels";

export function warpPixels(src: Pixels, corners: Corners): Pixels {
  const { width, height } = checkedWarpSize(corners);
  const [h1, h2, h3, h4, h5, h6, h7, h8] = pageToPhotoHomography(corners, width, height);
  const out = emptyPixels(width, height);
  const s = src.data;
  for (let r = 0; r < height; r++) {
    for (let c = 0; c < width; c++) {
      const d = h7 * c + h8 * r + 1;
      const x = (h1 * c + h2 * r + h3) / d;
      const y = (h4 * c + h5 * r + h6) / d;
      if (!(x >= 0 && x < src.width && y >= 0 && y < src.height)) continue;
      const x0 = Math.trunc(x);
      const y0 = Math.trunc(y);
      const x1 = Math.min(x0 + 1, src.width - 1);
      const y1 = Math.min(y0 + 1, src.height - 1);
      const fx = x - x0;
      const fy = y - y0;
      const w00 = (1 - fx) * (1 - fy);
      const w10 = fx * (1 - fy);
      const w01 = (1 - fx) * fy;
      const w11 = fx * fy;
      const p00 = (y0 * src.width + x0) * 4;
      const p10 = (y0 * src.width + x1) * 4;
      const p01 = (y1 * src.width + x0) * 4;
      const p11 = (y1 * src.width + x1) * 4;
      const o = (r * width + c) * 4;
      for (let ch = 0; ch < 4; ch++) {
        out.data[o + ch] = Math.trunc(s[p00 + ch] * w00 + s[p10 + ch] * w10 + s[p01 + ch] * w01 + s[p11 + ch] * w11 + 0.5);
      }
    }
  }
  return out;
}
