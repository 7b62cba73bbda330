// How a tab's anchor follows its link. The strip's tabs are plain anchors instead of router links:
// a router link redraws on every route change, and with many tabs open that redraw is most of
// what a tab switch costs. The rules are the router link's own.
import type { MouseEvent } from "react";
import { createPath, type Location } from "react-router-dom";

/** An unmodified primary click stays in the window; the others are left to the browser. */
export function followsInWindow(event: Pick<MouseEvent, "button" | "defaultPrevented" | "metaKey" | "altKey" | "ctrlKey" | "shiftKey">): boolean {
  return !event.defaultPrevented && event.button === 0 && !(event.metaKey || event.altKey || event.ctrlKey || event.shiftKey);
}

/** A link to the location already shown replaces its history entry instead of adding one. */
export function replacesEntry(location: Pick<Location, "pathname" | "search" | "hash">, to: string): boolean {
  return createPath(location) === to;
}
