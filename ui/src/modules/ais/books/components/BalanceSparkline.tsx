// The running-balance curve of a ledger.
import { useId, useMemo } from "react";
import { sparkArea, sparkDots, sparkPath, sparkPoints } from "../rules/sparkline";
import { COLOURS } from "../../../../kit/tokens";

interface Props {
  values: readonly number[];
  color: string;
  w?: number;
  h?: number;
}

export function BalanceSparkline({ values, color, w = 140, h = 40 }: Props) {
  const gradient = useId();
  const curve = useMemo(() => {
    const points = sparkPoints(values, w, h);
    if (points.length < 2) return null;
    const line = sparkPath(points);
    return { line, area: sparkArea(points, h, line), dots: sparkDots(points, w), last: points.at(-1)! };
  }, [values, w, h]);
  if (!curve) return null;
  const { last } = curve;
  return (
    <svg width={w} height={h} role="img" aria-label="balance curve" style={{ display: "block" }}>
      <defs>
        <linearGradient id={gradient} x1="0" y1="0" x2="0" y2="1">
          <stop offset="0%" stopColor={color} stopOpacity={0.18} />
          <stop offset="100%" stopColor={color} stopOpacity={0.01} />
        </linearGradient>
      </defs>
      <path d={curve.area} fill={`url(#${gradient})`} />
      <path d={curve.line} fill="none" stroke={color} strokeWidth={1.8} strokeLinecap="round" strokeLinejoin="round" />
      {curve.dots.map((p, i) => (
        <circle key={i} cx={p.x} cy={p.y} r={1.5} fill={color} opacity={0.4} />
      ))}
      <circle cx={last.x} cy={last.y} r={3} fill={COLOURS.surface} stroke={color} strokeWidth={2} />
    </svg>
  );
}
