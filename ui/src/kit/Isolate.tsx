// Names and figures each drawn in their own direction, whatever the direction of the page around
// them: in a right-to-left page a figure with its unit, a date or a range reads as written, and a
// Latin name that does not fit is cut at its own end, so its start stays in view.
import type { CSSProperties, ReactNode } from "react";

/** A figure, a size with its unit, a date or a range: left to right, set apart from its neighbours. */
export function Ltr({ children }: { children: ReactNode }) {
  return <bdi dir="ltr">{children}</bdi>;
}

// The box takes the name's own direction (so the ellipsis goes at the name's end) but lines up
// with the column it stands in.
const CUT: CSSProperties = { display: "block", overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap", textAlign: "match-parent" };

/** A name on one line that gives way to its neighbours: cut with an ellipsis at its own end. */
export function CutName({ text }: { text: string }) {
  return (
    <bdi dir="auto" title={text} style={CUT}>
      {text}
    </bdi>
  );
}
