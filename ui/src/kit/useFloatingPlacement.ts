// Measures a floating box drawn at the window's level and places it with a placement rule; placed
// again when the window is resized or anything scrolls, while it is open. Until measured the box
// is drawn hidden, so it never flashes at a wrong spot.
import { useLayoutEffect, useRef, useState } from "react";
import type { Size } from "./placement";

export function useFloatingPlacement<P>(open: boolean, place: (box: Size, viewport: Size) => P) {
  const ref = useRef<HTMLDivElement>(null);
  const placeRef = useRef(place);
  const [placement, setPlacement] = useState<P | null>(null);

  useLayoutEffect(() => {
    placeRef.current = place;
  });

  useLayoutEffect(() => {
    if (!open) return;
    const update = () => {
      const node = ref.current;
      if (!node) return;
      // Layout sizes: an opening animation may scale the box, which its bounding box would include.
      setPlacement(placeRef.current({ width: node.offsetWidth, height: node.offsetHeight }, { width: window.innerWidth, height: window.innerHeight }));
    };
    update();
    window.addEventListener("resize", update);
    window.addEventListener("scroll", update, true);
    return () => {
      window.removeEventListener("resize", update);
      window.removeEventListener("scroll", update, true);
      setPlacement(null);
    };
  }, [open]);

  return { ref, placement: open ? placement : null };
}
