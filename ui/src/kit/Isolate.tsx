// Names and figures each drawn in their own direction, whatever the direction of the page around
// them: in a right-to-left page a figure with its unit, a date or a range reads as written, and a
// Latin name that does not fit is cut at its own end, so its start stays in view.
import { Fragment, type ReactNode } from "react";
import "./isolate.css";

/** A figure, a size with its unit, a date or a range: left to right, set apart from its neighbours. */
export function Ltr({ children }: { children: ReactNode }) {
  return <bdi dir="ltr">{children}</bdi>;
}

/** Texts on one line between separators (a name, a date, a size), each in its own direction; empty ones are left out. */
export function Parts({ items, separator = " · " }: { items: readonly (string | null | undefined)[]; separator?: string }) {
  return items.filter(Boolean).map((item, i) => (
    <Fragment key={i}>
      {i > 0 && separator}
      <bdi>{item}</bdi>
    </Fragment>
  ));
}

/**
 * A name on one line that gives way to its neighbours: cut with an ellipsis at its own end.
 * `children` (a tag, a detail) follow it in the same line and are cut with it.
 */
export function CutName({ text, children }: { text: string; children?: ReactNode }) {
  return (
    <bdi dir="auto" title={text} className="vesk-cut-name">
      {text}
      {children}
    </bdi>
  );
}
