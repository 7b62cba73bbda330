// One labelled value of the describing screens' summary and metadata grids.
import type { ReactNode } from "react";

export function InfoCell({ name, labelFont = "'DM Mono', monospace", children }: { name: string; labelFont?: string; children: ReactNode }) {
  return (
    <div style={{ background: "#fff", border: "1px solid #ececec", borderRadius: 8, padding: "6px 8px" }}>
      <div style={{ fontFamily: labelFont, fontSize: 9, color: "#9ca3af", textTransform: "uppercase" }}>{name}</div>
      <div style={{ fontSize: 12, color: "#111827", marginTop: 2, overflowWrap: "anywhere" }}>{children}</div>
    </div>
  );
}
