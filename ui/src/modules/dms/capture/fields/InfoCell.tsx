// One labelled value of the describing screens' summary and metadata grids.
import type { ReactNode } from "react";
import { COLOURS, FONTS } from "../../../../kit/tokens";

export function InfoCell({ name, labelFont = FONTS.monoLight, children }: { name: string; labelFont?: string; children: ReactNode }) {
  return (
    <div style={{ background: COLOURS.surface, border: `1px solid ${COLOURS.hairline}`, borderRadius: 8, padding: "6px 8px" }}>
      <div style={{ fontFamily: labelFont, fontSize: 9, color: COLOURS.faint, textTransform: "uppercase" }}>{name}</div>
      <div style={{ fontSize: 12, color: COLOURS.text, marginTop: 2, overflowWrap: "anywhere" }}>{children}</div>
    </div>
  );
}
