// Decorative right half of the login window: an 8 × 8 field of raised, pressed and flat tiles.
import type { CSSProperties } from "react";
import { grey } from "./theme";

type Tile = "R" | "P" | "F";

const ROWS = [
  "RPFRPFRP",
  "PRFPRFPR",
  "FRPFRPFR",
  "RFRPFRPF",
  "PFRFPRFP",
  "FPFRFPRF",
  "RFPFRFPR",
  "PRFPRFPR",
];

const SHEEN = "linear-gradient(135deg, rgba(255,255,255,0.06), rgba(255,255,255,0) 55%)";

const tileStyles: Record<Tile, CSSProperties> = {
  R: { backgroundImage: `${SHEEN}, linear-gradient(145deg, ${grey[500]}, ${grey[600]})` },
  P: {
    backgroundImage: `${SHEEN}, linear-gradient(145deg, ${grey[800]}, ${grey[700]})`,
    boxShadow: "inset 0 4px 10px rgba(0,0,0,0.55)",
  },
  F: { backgroundImage: `${SHEEN}, linear-gradient(145deg, ${grey[600]}, ${grey[800]})` },
};

export function TilePanel() {
  return (
    <div
      aria-hidden
      style={{
        position: "relative",
        flex: "1 1 50%",
        height: "100%",
        overflow: "hidden",
        background: grey[950],
        borderLeft: `1px solid ${grey[800]}`,
      }}
    >
      <div
        style={{
          position: "absolute",
          inset: 0,
          display: "grid",
          gridTemplateColumns: "repeat(8, 1fr)",
          gridTemplateRows: "repeat(8, 1fr)",
          gap: 6,
          padding: 6,
        }}
      >
        {ROWS.flatMap((row, r) =>
          [...row].map((tile, c) => (
            <div
              key={`${r}-${c}`}
              data-tile={tile}
              style={{ borderRadius: 6, border: "1px solid rgba(255,255,255,0.05)", ...tileStyles[tile as Tile] }}
            />
          )),
        )}
      </div>
      <div
        style={{
          position: "absolute",
          inset: 0,
          pointerEvents: "none",
          backgroundImage: [
            "radial-gradient(circle at 20% 15%, rgba(255,255,255,0.08), transparent 45%)",
            "radial-gradient(circle at 85% 90%, rgba(255,255,255,0.05), transparent 50%)",
            "radial-gradient(rgba(255,255,255,0.06) 1px, transparent 1px)",
          ].join(", "),
          backgroundSize: "auto, auto, 28px 28px",
          boxShadow: "inset 24px 0 40px -20px rgba(0,0,0,0.8)",
        }}
      />
    </div>
  );
}
