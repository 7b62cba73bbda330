// The geometry of dragging a tab: buckets, the insertion index, the shifts of the other tabs
// and the order written back on release.
import type { Tab } from "./tabModel";

/** Tabs move only among tabs of the same pinned state and group. */
export function bucketKey(tab: Pick<Tab, "pinned" | "groupId">): string {
  return `${tab.pinned ? "P" : "N"}:${tab.groupId ?? "_"}`;
}

export interface TabBox {
  path: string;
  left: number;
  width: number;
}

export const TAB_GAP_PX = 3;

/** Where the dragged tab would land among the other on-screen tabs of its bucket. */
export function insertionIndex(boxes: readonly TabBox[], draggedPath: string, pointerX: number): number {
  const others = [...boxes].sort((a, b) => a.left - b.left).filter((box) => box.path !== draggedPath);
  const at = others.findIndex((box) => box.left + box.width / 2 > pointerX);
  return at < 0 ? others.length : at;
}

/** Horizontal offsets that open a gap at the insertion index; tabs that do not move are absent. */
export function dragShifts(
  boxes: readonly TabBox[],
  draggedPath: string,
  insertion: number,
  draggedWidth: number,
): Record<string, number> {
  const sorted = [...boxes].sort((a, b) => a.left - b.left);
  const from = sorted.findIndex((box) => box.path === draggedPath);
  const others = sorted.filter((box) => box.path !== draggedPath);
  const step = draggedWidth + TAB_GAP_PX;
  const shifts: Record<string, number> = {};
  others.forEach((box, index) => {
    const stoodBefore = index < from;
    if (stoodBefore && index >= insertion) shifts[box.path] = step;
    if (!stoodBefore && index < insertion) shifts[box.path] = -step;
  });
  return shifts;
}

export function sameShifts(a: Record<string, number>, b: Record<string, number>): boolean {
  const keys = Object.keys(a);
  return keys.length === Object.keys(b).length && keys.every((key) => a[key] === b[key]);
}

/** The whole list after dropping the dragged tab at `insertion` of its bucket, or null when unchanged. */
export function reorderAfterDrop(tabs: readonly Tab[], draggedPath: string, insertion: number): Tab[] | null {
  const dragged = tabs.find((tab) => tab.path === draggedPath);
  if (!dragged) return null;
  const key = bucketKey(dragged);
  const slots = tabs.flatMap((tab, index) => (bucketKey(tab) === key ? [index] : []));
  const bucket = slots.map((index) => tabs[index]).filter((tab) => tab !== dragged);
  bucket.splice(Math.max(0, Math.min(insertion, bucket.length)), 0, dragged);
  const next = [...tabs];
  slots.forEach((slot, index) => {
    next[slot] = bucket[index];
  });
  return next.some((tab, index) => tab !== tabs[index]) ? next : null;
}
