// An amount's balance side: "D" green, "C" red, and at zero "=" or "0" or nothing, grey.
import { fmt } from "../../../../kit/money";
import { SIDE_COLOR, sideOf } from "../rules/money";
import { UI_MONO } from "../../shared/constants";

interface Props {
  cents: number;
  zero?: "=" | "0" | "";
  zeroColor?: string;
}

export function BalanceTag({ cents, zero = "=", zeroColor }: Props) {
  const side = sideOf(cents);
  const color = side === "0" ? (zeroColor ?? SIDE_COLOR["0"]) : SIDE_COLOR[side];
  const tag = side === "0" ? zero : side;
  return (
    <span style={{ color, fontFamily: UI_MONO, fontWeight: 600, whiteSpace: "nowrap" }}>
      {fmt(Math.abs(cents) / 100)}
      {tag && (
        <span
          data-side={tag}
          style={{ marginInlineStart: 4, fontSize: 9, padding: "1px 4px", borderRadius: 3, background: `${color}1a`, color }}
        >
          {tag}
        </span>
      )}
    </span>
  );
}
