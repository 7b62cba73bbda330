// Lays a menu out at the pointer, measures it, then moves it inside the window and shows it.
import { useLayoutEffect, useRef, useState } from "react";
import { placeAtPoint, type PlacementRule } from "../../kit/placement";

export function usePlacedMenu(x: number, y: number, rule: PlacementRule) {
  const ref = useRef<HTMLDivElement>(null);
  const [placed, setPlaced] = useState<{ x: number; y: number; forX: number; forY: number } | null>(null);
  const { margin, minEdge } = rule;

  useLayoutEffect(() => {
    const node = ref.current;
    if (!node) return;
    // Layout sizes: the opening animation scales the menu, which its bounding box would include.
    const spot = placeAtPoint(
      { x, y },
      { width: node.offsetWidth, height: node.offsetHeight },
      { width: window.innerWidth, height: window.innerHeight },
      { margin, minEdge },
    );
    setPlaced({ ...spot, forX: x, forY: y });
  }, [x, y, margin, minEdge]);

  const current = placed && placed.forX === x && placed.forY === y ? placed : null;
  return { ref, left: current?.x ?? x, top: current?.y ?? y, measured: current !== null };
}
