// What a shown picture holds, read from its pixels in the page: how light it is on average and
// what share of it is dark (red channel under 120).
import type { Locator } from "playwright-core";

export interface PictureTones {
  lightness: number;
  darkShare: number;
}

export function pictureTones(picture: Locator): Promise<PictureTones> {
  return picture.evaluate(async (img: HTMLImageElement) => {
    await img.decode();
    const canvas = document.createElement("canvas");
    canvas.width = img.naturalWidth;
    canvas.height = img.naturalHeight;
    const ctx = canvas.getContext("2d")!;
    ctx.drawImage(img, 0, 0);
    const { data } = ctx.getImageData(0, 0, canvas.width, canvas.height);
    const pixels = data.length / 4;
    let sum = 0;
    let dark = 0;
    for (let i = 0; i < data.length; i += 4) {
      sum += data[i] + data[i + 1] + data[i + 2];
      if (data[i] < 120) dark += 1;
    }
    return { lightness: sum / pixels / 3, darkShare: dark / pixels };
  });
}
