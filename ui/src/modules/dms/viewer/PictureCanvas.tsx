// A decoded picture on a canvas at its full size, scaled by the same styles as an <img>, so zoom and
// fit stay sharp without drawing again. The canvas takes the bitmap's pixels over: no second copy.
import { useEffect, useRef, type CSSProperties } from "react";

export function PictureCanvas({ bitmap, label, style }: { bitmap: ImageBitmap; label: string; style: CSSProperties }) {
  const canvas = useRef<HTMLCanvasElement>(null);
  useEffect(() => {
    const target = canvas.current;
    if (!target || bitmap.width === 0) return;
    target.width = bitmap.width;
    target.height = bitmap.height;
    const renderer = target.getContext("bitmaprenderer");
    if (renderer) renderer.transferFromImageBitmap(bitmap);
    else target.getContext("2d")?.drawImage(bitmap, 0, 0);
  }, [bitmap]);
  return <canvas ref={canvas} role="img" aria-label={label} data-testid="viewer-picture-canvas" className="dms-fade-in" style={style} />;
}
