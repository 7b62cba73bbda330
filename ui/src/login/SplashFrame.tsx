// The login window's frame: the left panel (brand mark, the current screen, footer) and the tiles.
// Free of the bridge, so the build can draw its first screen into the page's HTML.
import type { ReactNode } from "react";
import { BrandMark } from "./BrandMark";
import type { FrameTexts } from "./frameTexts";
import { PanelFooter } from "./PanelFooter";
import { TilePanel } from "./TilePanel";
import { grey, textFont } from "./theme";
import { COLOURS } from "../kit/tokens";

export function SplashFrame({ children, onClose, texts }: { children: ReactNode; onClose: () => void; texts: FrameTexts }) {
  return (
    <div
      style={{
        width: 900,
        maxHeight: 500,
        height: 500,
        display: "flex",
        background: COLOURS.surface,
        boxShadow: "0 20px 60px rgba(0,0,0,0.25)",
        fontFamily: textFont,
        overflow: "hidden",
      }}
    >
      <section
        style={{
          boxSizing: "border-box",
          height: 500,
          width: "100%",
          maxWidth: 450,
          flex: "1 1 50%",
          padding: 20,
          display: "flex",
          flexDirection: "column",
          background: `linear-gradient(145deg, ${COLOURS.neutral50}, ${COLOURS.surface})`,
        }}
      >
        <BrandMark />
        <div style={{ flex: 1, display: "flex", flexDirection: "column", justifyContent: "center", minHeight: 0 }}>
          {children}
        </div>
        <div style={{ height: 1, background: grey[200] }} />
        <PanelFooter onClose={onClose} closeLabel={texts.close} />
      </section>
      <TilePanel />
    </div>
  );
}
