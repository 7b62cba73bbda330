// Shared looks of the places tree page.
import { COLOURS, FONTS } from "../../../../kit/tokens";

export const sans = { fontFamily: FONTS.sans } as const;
export const mono = { fontFamily: FONTS.mono } as const;

export const placeInput = { ...sans, flex: 1, padding: "6px 9px", border: `1px solid ${COLOURS.plaindd}`, borderRadius: 7, fontSize: 13, outline: "none", minWidth: 0 } as const;

export const smallButton = (primary: boolean) =>
  ({ ...mono, height: 26, padding: "0 12px", borderRadius: 6, fontSize: 10.5, fontWeight: 600, letterSpacing: ".06em", cursor: "pointer", border: primary ? 0 : `1px solid ${COLOURS.plaindd}`, background: primary ? COLOURS.plain1a : COLOURS.surface, color: primary ? COLOURS.surface : COLOURS.plain55 }) as const;

export const iconButton = { border: 0, background: "transparent", color: COLOURS.plain99, cursor: "pointer", padding: 4, display: "grid", placeItems: "center" } as const;

/** A node's icon on a light tint of its colour (places read without a colour show grey). */
export function iconTile(color: string, size: number) {
  const shade = /^#[0-9a-f]{6}$/i.test(color) ? color : COLOURS.plain77;
  return { width: size, height: size, flex: "none", borderRadius: size / 4, display: "grid", placeItems: "center", background: `${shade}1f`, color: shade } as const;
}
