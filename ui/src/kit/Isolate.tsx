// Names and figures each drawn in their own direction, whatever the direction of the page around
// them: in a right-to-left page a figure with its unit, a date or a range reads as written, and a
// Latin name that does not fit is cut at its own end, so its start stays in view. Texts from the
// server are drawn without the bidirectional controls that would reorder them.
import { Fragment, type CSSProperties, type ReactNode } from "react";
import { withoutBidiControls } from "./bidiControls";
import "./isolate.css";

// A letter of either direction, or a mark that stands for one: what "auto" takes a text's direction from.
const STRONG = /[\p{L}\u061c\u200e\u200f]/u;

/**
 * The direction a text is drawn in: its first letter's ("auto"), or, for a text with no letter
 * ("=1+1", "12-34"), left to right, the order it was typed in, where "auto" would take the
 * page's direction and turn it round in a right-to-left page.
 */
export const ownDirection = (text: string): "auto" | "ltr" => (STRONG.test(text) ? "auto" : "ltr");

/** A figure, a size with its unit, a date or a range: left to right, set apart from its neighbours. */
export function Ltr({ children }: { children: ReactNode }) {
  return <bdi dir="ltr">{children}</bdi>;
}

/** A name, a label or a note, set apart in its own direction. */
export function Named({ text, className }: { text: string | null | undefined; className?: string }) {
  const shown = withoutBidiControls(text ?? "");
  return (
    <bdi dir={ownDirection(shown)} className={className}>
      {shown}
    </bdi>
  );
}

/** Texts on one line between separators (a name, a date, a size), each in its own direction; empty ones are left out. */
export function Parts({ items, separator = " · " }: { items: readonly (string | null | undefined)[]; separator?: string }) {
  return items.filter(Boolean).map((item, i) => (
    <Fragment key={i}>
      {i > 0 && separator}
      <Named text={item} />
    </Fragment>
  ));
}

interface CutNameProps {
  text: string;
  className?: string;
  /** In the line of its neighbours, as wide as the name up to its `maxWidth`, rather than its own line. */
  inline?: boolean;
  maxWidth?: CSSProperties["maxWidth"];
  children?: ReactNode;
}

/**
 * A name on one line that gives way to its neighbours: cut with an ellipsis at its own end, the
 * whole name in its tooltip. `children` (a tag, a detail) follow it in the same line and are cut with it.
 */
export function CutName({ text, className, inline = false, maxWidth, children }: CutNameProps) {
  const shown = withoutBidiControls(text);
  const classes = ["vesk-cut-name", inline && "vesk-cut-inline", className].filter(Boolean).join(" ");
  return (
    <bdi dir={ownDirection(shown)} title={shown} className={classes} style={maxWidth === undefined ? undefined : { maxWidth }}>
      {shown}
      {children}
    </bdi>
  );
}
